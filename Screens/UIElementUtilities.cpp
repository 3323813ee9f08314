#include "Screens/UIElementUtilities.h"

#include <functional>
#include <iostream>
#include <map>

#include "platform/Platform.h"
#include "platform/display/Display.h"
#include "platform/input/EventPoster.h"
#include "platform/login/LoginItems.h"

using platform::Element;
namespace attribute = platform::attribute;

namespace {

template <typename T>
std::optional<AXValue> wrap(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return AXValue(*value);
}

// How each attribute is read from an element.
const std::map<QString, std::function<std::optional<AXValue>(const platform::AccessibleElement&)>>&
attributeReaders() {
    static const std::map<QString,
                          std::function<std::optional<AXValue>(const platform::AccessibleElement&)>>
        readers{
            {attribute::role, [](auto& e) { return wrap(e.role()); }},
            {attribute::subrole, [](auto& e) { return wrap(e.subrole()); }},
            {attribute::title, [](auto& e) { return wrap(e.title()); }},
            {attribute::value, [](auto& e) { return wrap(e.value()); }},
            {attribute::description, [](auto& e) { return wrap(e.description()); }},
            {attribute::parent,
             [](auto& e) -> std::optional<AXValue> {
                 auto parent = e.parent();
                 if (!parent) return std::nullopt;
                 return AXValue(parent);
             }},
            {attribute::position, [](auto& e) { return wrap(e.position()); }},
            {attribute::size, [](auto& e) { return wrap(e.size()); }},
            {attribute::focused, [](auto& e) { return wrap(e.isFocused()); }},
            {attribute::selectedText, [](auto& e) { return wrap(e.selectedText()); }},
            {attribute::selectedTextRange, [](auto& e) { return wrap(e.selectedTextRange()); }},
        };
    return readers;
}

// The element and its ancestors, nearest first; stops at a repeat or at the depth cap, so a
// cyclic or endless tree in another application cannot hang the walk.
std::vector<Element> selfAndAncestors(const Element& element) {
    std::vector<Element> chain;
    for (Element current = element; current; current = current->parent()) {
        const bool seen = std::any_of(chain.begin(), chain.end(),
                                      [&](const Element& e) { return e->isSameElement(*current); });
        if (seen || static_cast<int>(chain.size()) >= UIElementUtilities::maximumLineageDepth)
            break;
        chain.push_back(current);
    }
    return chain;
}

std::optional<QString> describeElement(const Element& element, bool byTitle) {
    if (!element) return std::nullopt;
    if (byTitle)
        if (auto title = element->title(); title && !title->isEmpty()) return *title;
    return element->role();
}

}  // namespace

qint32 UIElementUtilities::processIdentifierOfUIElement(const Element& element) {
    return element ? element->processIdentifier() : 0;
}

QStringList UIElementUtilities::attributeNamesOfUIElement(const Element& element) {
    return element ? element->attributeNames() : QStringList();
}

QStringList UIElementUtilities::actionNamesOfUIElement(const Element& element) {
    return element ? element->actionNames() : QStringList();
}

QString UIElementUtilities::descriptionOfAction(const QString& action, const Element& element) {
    return element ? element->actionDescription(action) : QString();
}

void UIElementUtilities::performAction(const QString& action, const Element& element) {
    if (element) element->performAction(action);
}

std::optional<AXValue> UIElementUtilities::copyAttributeValue(const QString& name,
                                                              const Element& element) {
    if (!element) return std::nullopt;
    const auto reader = attributeReaders().find(name);
    if (reader == attributeReaders().end()) return std::nullopt;
    return reader->second(*element);
}

std::optional<AXValue> UIElementUtilities::valueOfAttribute(const QString& name,
                                                            const Element& element) {
    if (!attributeNamesOfUIElement(element).contains(name)) return std::nullopt;
    return copyAttributeValue(name, element);
}

bool UIElementUtilities::canSetAttribute(const QString& name, const Element& element) {
    return name == attribute::selectedTextRange && element && element->isEditable() &&
           attributeNamesOfUIElement(element).contains(name);
}

void UIElementUtilities::setStringValue(const QString& text, const QString& name,
                                        const Element& element) {
    const auto current = copyAttributeValue(name, element);
    // The selection is the one attribute of another application that the program writes.
    if (!current || !std::holds_alternative<platform::TextRange>(*current)) return;
    long position = 0, length = 0;
    if (std::sscanf(text.toUtf8().constData(), "pos=%ld len=%ld", &position, &length) == 2)
        element->setSelectedTextRange({position, length});
}

Element UIElementUtilities::parentOfUIElement(const Element& element) {
    const auto value = valueOfAttribute(attribute::parent, element);
    return value ? std::get<Element>(*value) : nullptr;
}

std::optional<AXValue> UIElementUtilities::roleOfUIElement(const Element& element) {
    return valueOfAttribute(attribute::role, element);
}

std::optional<AXValue> UIElementUtilities::titleOfUIElement(const Element& element) {
    return valueOfAttribute(attribute::title, element);
}

bool UIElementUtilities::isApplicationUIElement(const Element& element) {
    const auto role = roleOfUIElement(element);
    return role && std::get_if<QString>(&*role) &&
           std::get<QString>(*role) == platform::role::application;
}

QPointF UIElementUtilities::carbonScreenPointFromCocoaScreenPoint(QPointF point) {
    std::optional<QRectF> found;
    for (const auto& frame : platform::display().screenFrames())
        if (frame.contains(point)) found = frame;
    if (!found) return {0, 0};
    return {point.x(), found->height() - point.y() - 1};
}

QRectF UIElementUtilities::flippedScreenBounds(QRectF bounds) {
    const auto screens = platform::display().screenFrames();
    const float top = screens.empty() ? 0.0f : static_cast<float>(screens.front().bottom());
    bounds.moveTop(top - (bounds.y() + bounds.height()));
    return bounds;
}

QRectF UIElementUtilities::frameOfUIElement(const Element& element) {
    if (!element) return {};
    const auto position = element->position();
    const auto size = element->size();
    if (!position || !size) return {};
    return flippedScreenBounds(QRectF(*position, *size));
}

QString UIElementUtilities::stringDescriptionOfAXValue(const AXValue& value, bool verbose) {
    if (auto* p = std::get_if<QPointF>(&value))
        return QString::asprintf(verbose ? "<AXPointValue x=%g y=%g>" : "x=%g y=%g", p->x(),
                                 p->y());
    if (auto* s = std::get_if<QSizeF>(&value))
        return QString::asprintf(verbose ? "<AXSizeValue w=%g h=%g>" : "w=%g h=%g", s->width(),
                                 s->height());
    if (auto* r = std::get_if<QRectF>(&value))
        return QString::asprintf(
            verbose ? "<AXRectValue  x=%g y=%g w=%g h=%g>" : "x=%g y=%g w=%g h=%g", r->x(), r->y(),
            r->width(), r->height());
    if (auto* range = std::get_if<platform::TextRange>(&value))
        return QString::asprintf(verbose ? "<AXRangeValue pos=%lld len=%lld>" : "pos=%lld len=%lld",
                                 static_cast<long long>(range->location),
                                 static_cast<long long>(range->length));
    return "AXValue???";
}

std::optional<QString> UIElementUtilities::descriptionOfValue(const std::optional<AXValue>& value,
                                                              bool verbose) {
    return descriptionAppNameOfValue(value, verbose, false);
}

std::optional<QString> UIElementUtilities::descriptionAppNameOfValue(
    const std::optional<AXValue>& value, bool verbose, bool isTitle) {
    if (!value) return std::nullopt;
    if (std::holds_alternative<QPointF>(*value) || std::holds_alternative<QSizeF>(*value) ||
        std::holds_alternative<QRectF>(*value) ||
        std::holds_alternative<platform::TextRange>(*value))
        return stringDescriptionOfAXValue(*value, verbose);
    if (auto* element = std::get_if<Element>(&*value)) {
        if (auto description = describeElement(*element, isTitle)) return description;
        return QString("<AXUIElement>");
    }
    if (auto* text = std::get_if<QString>(&*value)) return *text;
    if (auto* flag = std::get_if<bool>(&*value)) return QString::number(*flag ? 1 : 0);
    return QString::number(std::get<double>(*value));
}

std::optional<QString> UIElementUtilities::descriptionAppWindowNameOfValue(
    const std::optional<AXValue>& value, bool verbose, bool isTitle) {
    return descriptionAppNameOfValue(value, verbose, isTitle);
}

std::optional<QString> UIElementUtilities::descriptionForUIElement(const Element& element,
                                                                   const QString& name,
                                                                   bool verbose) {
    return descriptionOfValue(copyAttributeValue(name, element), verbose);
}

QString UIElementUtilities::descriptionOfAXDescriptionOfUIElement(const Element& element) {
    const auto description = element ? element->description() : std::nullopt;
    return description && !description->isEmpty() ? *description : QString("No Description");
}

QString UIElementUtilities::stringDescriptionOfUIElement(const Element& element) {
    QString text;
    const auto names = attributeNamesOfUIElement(element);
    if (!names.isEmpty()) {
        const auto& first = names.first();
        text += QString("   %1%2:  \u201c%3\u201d\n")
                    .arg(first, canSetAttribute(first, element) ? " (W)" : "",
                         descriptionForUIElement(element, first, false).value_or(QString()));
    }
    const auto actions = actionNamesOfUIElement(element);
    if (!actions.isEmpty()) {
        text += "\nActions:\n";
        for (const auto& action : actions)
            text += QString("   %1 - %2\n").arg(action, descriptionOfAction(action, element));
    }
    return text;
}

QString UIElementUtilities::actionNameOfUIElement(const Element& element) {
    const auto actions = actionNamesOfUIElement(element);
    if (actions.isEmpty()) return {};
    return QString("%1 - %2").arg(actions.first(), descriptionOfAction(actions.first(), element));
}

QStringList UIElementUtilities::lineageOfUIElement(const Element& element) {
    return {descriptionOfValue(element ? std::optional<AXValue>(element) : std::nullopt, false)
                .value_or(QString())};
}

QStringList UIElementUtilities::appLineageOfUIElement(const Element& element) {
    QStringList lineage;
    for (const auto& e : selfAndAncestors(element))
        lineage.prepend(describeElement(e, true).value_or(QString()));
    return lineage;
}

QStringList UIElementUtilities::appWindowLineageOfUIElement(const Element& element) {
    QStringList lineage;
    for (const auto& e : selfAndAncestors(element)) {
        const auto description = describeElement(e, true).value_or(QString());
        lineage.prepend(description);
        if (description == "Keyboard") break;
    }
    return lineage;
}

QString UIElementUtilities::lineageDescriptionOfUIElement(const Element& element) {
    QString text, indent;
    for (const auto& entry : lineageOfUIElement(element)) {
        text += indent + entry;
        indent += ' ';
    }
    return text;
}

QString UIElementUtilities::ApplineageDescriptionOfUIElement(const Element& element) {
    const auto lineage = appLineageOfUIElement(element);
    return lineage.isEmpty() ? QString() : lineage.first();
}

QString UIElementUtilities::AppWindowlineageDescriptionOfUIElement(const Element& element) {
    const auto lineage = appWindowLineageOfUIElement(element);
    return lineage.isEmpty() ? QString() : lineage.first();
}

QString UIElementUtilities::stringDescriptionFocusOfUIElement(const Element& element) {
    return attributeNamesOfUIElement(element).contains(attribute::focused) ? attribute::focused
                                                                           : QString();
}

QString UIElementUtilities::focusValueOfUIElement(const Element& element) {
    static const QStringList textRoles{platform::role::textArea, platform::role::textField,
                                       platform::role::searchField};
    for (const auto& name : attributeNamesOfUIElement(element)) {
        // The text itself is never read for this.
        if (name == attribute::value || name == attribute::selectedText) continue;
        const auto description = descriptionForUIElement(element, name, false);
        if (description && textRoles.contains(*description)) return *description;
    }
    return {};
}

bool UIElementUtilities::isInLoginItemsOfUiElement() {
    return platform::loginItems().contains();
}

bool UIElementUtilities::addToLoginItemsOfUiElement() {
    return platform::loginItems().add();
}

bool UIElementUtilities::deleteFromLoginItems() {
    return platform::loginItems().remove();
}

int UIElementUtilities::getFocus() {
    platform::accessibility().focusedElement();
    return 0;
}

void UIElementUtilities::selectWordForRange(qint64 location, qint64 length) {
    if (auto focused = platform::accessibility().focusedElement())
        focused->setSelectedTextRange({location, length});
}

void UIElementUtilities::DCPostCommandAndKey() {
    constexpr std::uint16_t vKey = 9;
    auto& poster = platform::eventPoster();
    poster.keyDown(vKey, platform::CommandFlag);
    poster.keyUp(vKey);
}

void UIElementUtilities::hello() {
    const auto focused = platform::accessibility().focusedElement();
    if (!focused) {
        std::cerr << "Could not get focused element" << std::endl;
        return;
    }
    // Another application's text may be private: only its size is logged.
    const auto value = focused->value();
    std::cerr << "Focused element value: " << (value ? value->size() : 0) << " characters"
              << std::endl;
}
