#include "tests/fakes/FakeAccessibility.h"

namespace fakes {

namespace attribute = platform::attribute;

std::shared_ptr<FakeElement> FakeElement::make(QString role, std::optional<QString> title) {
    auto element = std::make_shared<FakeElement>();
    element->roleValue = std::move(role);
    element->titleValue = std::move(title);
    return element;
}

QStringList FakeElement::attributeNames() const {
    const std::pair<bool, const QString&> fields[] = {
        {roleValue.has_value(), attribute::role},
        {subroleValue.has_value(), attribute::subrole},
        {titleValue.has_value(), attribute::title},
        {descriptionValue.has_value(), attribute::description},
        {parentElement != nullptr, attribute::parent},
        {positionValue.has_value(), attribute::position},
        {sizeValue.has_value(), attribute::size},
        {focusedValue.has_value(), attribute::focused},
        {valueValue.has_value(), attribute::value},
        {selectedTextValue.has_value(), attribute::selectedText},
        {selectedTextRangeValue.has_value(), attribute::selectedTextRange},
    };
    QStringList names;
    for (const auto& [set, name] : fields) {
        if (set) names << name;
    }
    return names;
}

bool FakeElement::setSelectedTextRange(platform::TextRange range) {
    selectionsSet.push_back(range);
    if (acceptsSelection) selectedTextRangeValue = range;
    return acceptsSelection;
}

QStringList FakeElement::actionNames() const {
    QStringList names;
    for (const auto& action : actions) names << action.name;
    return names;
}

QString FakeElement::actionDescription(const QString& action) const {
    for (const auto& candidate : actions) {
        if (candidate.name == action) return candidate.description;
    }
    return {};
}

bool FakeElement::performAction(const QString& action) {
    actionsPerformed << action;
    return actionNames().contains(action);
}

}  // namespace fakes
