#pragma once

#include <QList>
#include <QPointF>

#include <utility>
#include <vector>

#include "platform/accessibility/Accessibility.h"

namespace fakes {

// An element with plain fields. It lists the attributes whose fields are set, in the real
// backend's order, and records what is done to it. Two handles are the same element when they
// are the same object.
class FakeElement final : public platform::AccessibleElement {
  public:
    struct Action {
        QString name;
        QString description;
    };

    static std::shared_ptr<FakeElement> make(QString role, std::optional<QString> title = {});

    std::optional<QString> roleValue;
    std::optional<QString> subroleValue;
    std::optional<QString> titleValue;
    std::optional<QString> valueValue;
    std::optional<QString> descriptionValue;
    platform::Element parentElement;
    std::optional<QPointF> positionValue;
    std::optional<QSizeF> sizeValue;
    std::optional<QString> selectedTextValue;
    std::optional<platform::TextRange> selectedTextRangeValue;
    std::optional<bool> focusedValue;
    bool editable = false;
    qint32 pid = 0;
    std::vector<Action> actions;
    // What setSelectedTextRange returns.
    bool acceptsSelection = true;

    // Recorded.
    std::vector<platform::TextRange> selectionsSet;
    QStringList actionsPerformed;

    bool isSameElement(const platform::AccessibleElement& other) const override {
        return &other == this;
    }
    QStringList attributeNames() const override;
    std::optional<QString> role() const override { return roleValue; }
    std::optional<QString> subrole() const override { return subroleValue; }
    std::optional<QString> title() const override { return titleValue; }
    std::optional<QString> value() const override { return valueValue; }
    std::optional<QString> description() const override { return descriptionValue; }
    platform::Element parent() const override { return parentElement; }
    std::optional<QPointF> position() const override { return positionValue; }
    std::optional<QSizeF> size() const override { return sizeValue; }
    std::optional<QString> selectedText() const override { return selectedTextValue; }
    std::optional<platform::TextRange> selectedTextRange() const override {
        return selectedTextRangeValue;
    }
    bool setSelectedTextRange(platform::TextRange range) override;
    std::optional<bool> isFocused() const override { return focusedValue; }
    bool isEditable() const override { return editable; }
    qint32 processIdentifier() const override { return pid; }
    QStringList actionNames() const override;
    QString actionDescription(const QString& action) const override;
    bool performAction(const QString& action) override;
};

// The accessibility service as plain fields: it answers with what the test put there and
// records what was asked.
class FakeAccessibility final : public platform::Accessibility {
  public:
    bool trusted = true;
    // Whether a check with the prompt turns the support on, as a session that lets it does.
    bool turnsOnWhenAsked = false;
    platform::Element systemWide = FakeElement::make(platform::role::systemWide);
    // Answer to every point.
    platform::Element elementUnderPoint;
    platform::Element focused;

    // Recorded: the prompt flag of each trust check, each point asked.
    std::vector<bool> trustChecks;
    QList<QPointF> pointsAsked;

    bool isProcessTrusted(bool prompt) override {
        trustChecks.push_back(prompt);
        if (prompt && turnsOnWhenAsked) trusted = true;
        return trusted;
    }
    platform::Element systemWideElement() override { return systemWide; }
    platform::Element elementAtPosition(QPointF point) override {
        pointsAsked << point;
        return elementUnderPoint;
    }
    platform::Element focusedElement() override { return focused; }
};

}  // namespace fakes
