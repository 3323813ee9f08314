#pragma once

#include <QString>

#include <optional>

#include "Screens/UIElementUtilities.h"

// The element with the keyboard focus anywhere on the desktop, and its text.
class Focused {
  public:
    Focused() = delete;
    using Element = platform::Element;

    // The attribute's value when it is of type T; none on any failure.
    template <typename T>
    static std::optional<T> copyAttribute(const QString& name, const Element& element) {
        const auto value = UIElementUtilities::copyAttributeValue(name, element);
        if (!value) return std::nullopt;
        if (const auto* typed = std::get_if<T>(&*value)) return *typed;
        return std::nullopt;
    }
    template <typename T>
    static std::optional<T> attributeValue(const QString& name, const Element& element) {
        return copyAttribute<T>(name, element);
    }
    static Element elementAttribute(const QString& name, const Element& element);
    // A geometric or range value; none for text, numbers and elements.
    static std::optional<AXValue> valueAttribute(const QString& name, const Element& element);

    static Element focusedElement();
    static std::optional<QString> focusedValue();
    // None for an empty selection.
    static std::optional<QString> selectedText();
    static std::optional<platform::TextRange> selectedTextRange();
};
