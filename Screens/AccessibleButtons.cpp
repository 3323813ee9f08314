#include "Screens/AccessibleButtons.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A checkable button whose one action is a click: the state toggles and its actions run.
class ClickableButton final : public QAccessibleWidget {
  public:
    explicit ClickableButton(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::CheckBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? button()->text() : name;
    }

    QAccessible::State state() const override {
        auto state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) button()->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* clickableButtons(const QString& className, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Asked for each class of the object from the most derived one: answered only for that.
    if (!button || !button->isCheckable() || className != object->metaObject()->className())
        return nullptr;
    return new ClickableButton(button);
}

}  // namespace

void installAccessibleButtons() {
    static const bool installed = [] {
        QAccessible::installFactory(clickableButtons);
        return true;
    }();
    (void)installed;
}
