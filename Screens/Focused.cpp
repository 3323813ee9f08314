#include "Screens/Focused.h"

#include "platform/Platform.h"

namespace attribute = platform::attribute;

Focused::Element Focused::elementAttribute(const QString& name, const Element& element) {
    return copyAttribute<Element>(name, element).value_or(nullptr);
}

std::optional<AXValue> Focused::valueAttribute(const QString& name, const Element& element) {
    const auto value = UIElementUtilities::copyAttributeValue(name, element);
    if (!value || std::holds_alternative<QString>(*value) ||
        std::holds_alternative<double>(*value) || std::holds_alternative<bool>(*value) ||
        std::holds_alternative<Element>(*value))
        return std::nullopt;
    return value;
}

Focused::Element Focused::focusedElement() {
    return platform::accessibility().focusedElement();
}

std::optional<QString> Focused::focusedValue() {
    const auto value = UIElementUtilities::copyAttributeValue(attribute::value, focusedElement());
    if (!value) return std::nullopt;
    return UIElementUtilities::descriptionOfValue(value, false);
}

std::optional<QString> Focused::selectedText() {
    auto text = copyAttribute<QString>(attribute::selectedText, focusedElement());
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

std::optional<platform::TextRange> Focused::selectedTextRange() {
    return copyAttribute<platform::TextRange>(attribute::selectedTextRange, focusedElement());
}
