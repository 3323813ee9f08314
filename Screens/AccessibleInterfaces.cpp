#include "Screens/AccessibleInterfaces.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <cmath>

#include "Screens/AccessibleStandardWidgets.h"
#include "Screens/AccessibleWidget.h"

namespace {

// Dynamic properties read at every question, so that an interface made before a widget was
// told its role still answers right.
constexpr const char* windowKindProperty = "accessibleWindowKind";
constexpr const char* buttonRoleProperty = "accessibleButtonRole";
constexpr const char* chosenProperty = "accessibleChosen";
constexpr const char* headingProperty = "accessibleGroupHeading";
constexpr const char* counterProperty = "accessibleCounter";

// Asked for each class of an object from the most derived one: answered only for that.
bool isMostDerived(const QString& className, const QObject* object) {
    return className == QLatin1String(object->metaObject()->className());
}

WindowKind windowKind(const QWidget* window) {
    const QVariant kind = window->property(windowKindProperty);
    return kind.isValid() ? WindowKind(kind.toInt()) : WindowKind::frame;
}

// The class of Qt's that a widget is made of: the program's own classes are passed over.
const char* qtClassOf(const QWidget* widget) {
    const QMetaObject* meta = widget->metaObject();
    while (meta->className()[0] != 'Q') meta = meta->superClass();
    return meta->className();
}

// A window of the program's own classes or a plain widget: Qt's own window classes (dialogs,
// menus, tool tips) keep their interfaces.
bool isPlainWindow(const QWidget* widget) {
    return widget->isWindow() && qstrcmp(qtClassOf(widget), "QWidget") == 0;
}

// A view that Qt reads as nothing in particular, such as the box that holds a scroll bar.
bool isPlainView(const QWidget* widget) {
    const char* made = qtClassOf(widget);
    return qstrcmp(made, "QWidget") == 0 || qstrcmp(made, "QFrame") == 0 ||
           qstrcmp(made, "QAbstractScrollAreaScrollBarContainer") == 0;
}

class ProgramWindow final : public AccessibleWidget {
  public:
    explicit ProgramWindow(QWidget* window) : AccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        switch (windowKind(widget())) {
            case WindowKind::dialog:
                return QAccessible::Dialog;
            case WindowKind::alert:
                return QAccessible::AlertMessage;
            default:
                return QAccessible::Window;
        }
    }
    // A window that is not read belongs to no tree, so that no one hears of it being made.
    QAccessibleInterface* parent() const override {
        return windowKind(widget()) == WindowKind::unread ? nullptr : AccessibleWidget::parent();
    }
};

// The program on the bus: named as its user knows it, with only the windows that show
// something to read.
class ProgramApplication final : public QAccessibleApplication {
  public:
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return QGuiApplication::applicationDisplayName();
        return QAccessibleApplication::text(kind);
    }
    int childCount() const override { return int(readWindows().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto windows = readWindows();
        if (index < 0 || index >= windows.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(windows[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(readWindows().indexOf(child->object())) : -1;
    }

  private:
    static QObjectList readWindows() {
        QObjectList windows;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Popup || window->type() == Qt::Desktop) continue;
            QAccessibleInterface* root = window->accessibleRoot();
            QObject* object = root ? root->object() : nullptr;
            if (!object) continue;
            const auto* widget = qobject_cast<QWidget*>(object);
            if (widget && windowKind(widget) == WindowKind::unread) continue;
            windows << object;
        }
        return windows;
    }
};

ButtonRole buttonRole(const QAbstractButton* button) {
    const QVariant role = button->property(buttonRoleProperty);
    return role.isValid() ? ButtonRole(role.toInt()) : ButtonRole::automatic;
}

bool isOn(const QAbstractButton* button) {
    const QVariant chosen = button->property(chosenProperty);
    return chosen.isValid() ? chosen.toBool() : button->isChecked();
}

// Every button of the program. Its one action is a click, which runs the button's actions:
// Qt's own interface only toggles a checkable button's state when a screen reader activates
// it, which runs none of them.
class ProgramButton final : public AccessibleWidget {
  public:
    explicit ProgramButton(QAbstractButton* button)
        : AccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        switch (buttonRole(button())) {
            case ButtonRole::action:
                return QAccessible::Button;
            case ButtonRole::toggle:
                return QAccessible::CheckBox;
            case ButtonRole::choice:
                return QAccessible::RadioButton;
            case ButtonRole::tab:
                return QAccessible::PageTab;
            case ButtonRole::heading:
                return QAccessible::Heading;
            case ButtonRole::automatic:
                break;
        }
        if (qobject_cast<const QRadioButton*>(button())) return QAccessible::RadioButton;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return AccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? button()->text() : name;
    }

    QAccessible::State state() const override {
        auto state = AccessibleWidget::state();
        state.pressed = button()->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(button()))
            state.defaultButton = push->isDefault();
        switch (role()) {
            case QAccessible::CheckBox:
            case QAccessible::RadioButton:
                state.checkable = true;
                state.checked = isOn(button());
                break;
            case QAccessible::PageTab:
                state.selectable = true;
                state.selected = isOn(button());
                break;
            default:
                break;
        }
        return state;
    }

    QStringList actionNames() const override {
        if (role() == QAccessible::Heading) return {};
        return {pressAction()};
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && role() != QAccessible::Heading && widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A plain view: a panel when it groups controls under a heading, else what Qt makes of it.
class ProgramView final : public AccessibleWidget {
  public:
    explicit ProgramView(QWidget* view) : AccessibleWidget(view, QAccessible::Client) {}

    QAccessible::Role role() const override {
        return heading() ? QAccessible::Grouping : QAccessible::Client;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && heading()) {
            auto* read = QAccessible::queryAccessibleInterface(heading());
            return read ? read->text(QAccessible::Name) : QString();
        }
        return AccessibleWidget::text(kind);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = AccessibleWidget::relations(match);
        if (QWidget* label = heading(); label && (match & QAccessible::Label))
            found << qMakePair(QAccessible::queryAccessibleInterface(label),
                               QAccessible::Relation(QAccessible::Label));
        return found;
    }

  private:
    QWidget* heading() const { return widget()->property(headingProperty).value<QWidget*>(); }
};

// The caption of a control: the label of its form row, or the label whose buddy it is.
QLabel* captionOf(QWidget* view) {
    if (!view || !view->parentWidget()) return nullptr;
    for (auto* form : view->parentWidget()->findChildren<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(view))) return label;
    for (auto* label : view->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == view) return label;
    return nullptr;
}

// A drop-down list named by what it sets, as the caption beside it says, its value the entry
// shown. (Qt's own names it by its value on this desktop.)
class ProgramComboBox final : public AccessibleWidget {
  public:
    explicit ProgramComboBox(QComboBox* box) : AccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name: {
                if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
                if (const QLabel* caption = captionOf(widget())) return caption->text();
                const auto labels = relations(QAccessible::Label);
                return labels.isEmpty() ? value() : labels.front().first->text(QAccessible::Name);
            }
            case QAccessible::Value:
                return value();
            default:
                return AccessibleWidget::text(kind);
        }
    }

    // The list it drops down.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        auto state = AccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.hasPopup = true;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (!widget()->isEnabled()) return;
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    // The palette's names are indented for their swatches: a screen reader reads the name.
    QString value() const { return box()->currentText().trimmed(); }
};

struct Counter {
    double lower;
    double upper;
    double step;
    QPointer<QAbstractButton> down;
    QPointer<QAbstractButton> up;
};

}  // namespace

Q_DECLARE_METATYPE(Counter)

namespace {

// A counter's value as a spin button.
class CounterValue final : public AccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit CounterValue(QLabel* text) : AccessibleWidget(text, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return AccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
                if (const QLabel* caption = captionOf(widget()->parentWidget()))
                    return caption->text();
                return {};
            case QAccessible::Value:
                return label()->text();
            default:
                return AccessibleWidget::text(kind);
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = AccessibleWidget::relations(match);
        if (QLabel* caption = captionOf(widget()->parentWidget());
            caption && (match & QAccessible::Label))
            found << qMakePair(QAccessible::queryAccessibleInterface(caption),
                               QAccessible::Relation(QAccessible::Label));
        return found;
    }

    QVariant currentValue() const override { return label()->text().toDouble(); }
    QVariant minimumValue() const override { return counter().lower; }
    QVariant maximumValue() const override { return counter().upper; }
    QVariant minimumStepSize() const override { return counter().step; }
    // Steps towards the value asked for, as the user's presses would, as long as the buttons
    // are there to press.
    void setCurrentValue(const QVariant& value) override {
        const Counter bounds = counter();
        const double target = value.toDouble();
        for (int presses = 0; presses < 1000; ++presses) {
            const double now = currentValue().toDouble();
            if (std::abs(target - now) < bounds.step / 2) return;
            QAbstractButton* button = target > now ? bounds.up : bounds.down;
            if (!button || !button->isVisible() || !button->isEnabled()) return;
            button->click();
        }
    }

  private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    Counter counter() const { return widget()->property(counterProperty).value<Counter>(); }
};

QAccessibleInterface* programInterfaces(const QString& className, QObject* object) {
    if (!isMostDerived(className, object)) return nullptr;
    if (object == QCoreApplication::instance()) return new ProgramApplication;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return new ProgramButton(button);
    if (auto* box = qobject_cast<QComboBox*>(widget)) return new ProgramComboBox(box);
    if (isPlainWindow(widget)) return new ProgramWindow(widget);
    if (auto* label = qobject_cast<QLabel*>(widget);
        label && label->property(counterProperty).isValid())
        return new CounterValue(label);
    if (isPlainView(widget) || widget->property(headingProperty).isValid())
        return new ProgramView(widget);
    return standardWidgetInterface(widget);
}

// Qt keeps the interface it made for an object: one made before a property said what the
// object is must go.
void forgetInterface(QObject* object) {
    if (const auto id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)))
        QAccessible::deleteAccessibleInterface(id);
}

}  // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(programInterfaces);
        // The application's interface may have been made before the factory was there.
        if (auto* application = QCoreApplication::instance();
            application &&
            !dynamic_cast<ProgramApplication*>(QAccessible::queryAccessibleInterface(application)))
            forgetInterface(application);
        return true;
    }();
    (void)installed;
}

void setWindowKind(QWidget* window, WindowKind kind) {
    window->setProperty(windowKindProperty, int(kind));
}

void setButtonRole(QAbstractButton* button, ButtonRole role) {
    button->setProperty(buttonRoleProperty, int(role));
}

void setButtonChosen(QAbstractButton* button, bool chosen) {
    const QVariant before = button->property(chosenProperty);
    button->setProperty(chosenProperty, chosen);
    if (before.isValid() && before.toBool() == chosen) return;
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

void setGroupHeading(QWidget* group, QWidget* heading) {
    const bool told = group->property(headingProperty).isValid();
    group->setProperty(headingProperty, QVariant::fromValue(heading));
    // A view's interface made before it had a heading reads as a plain view.
    if (!told && !dynamic_cast<ProgramView*>(QAccessible::queryAccessibleInterface(group)))
        forgetInterface(group);
}

void setCounterValueView(QLabel* text, double lower, double upper, double step,
                         QAbstractButton* down, QAbstractButton* up) {
    text->setProperty(counterProperty, QVariant::fromValue(Counter{lower, upper, step, down, up}));
    // A label's interface made before it was a counter's value reads as a label.
    if (!dynamic_cast<CounterValue*>(QAccessible::queryAccessibleInterface(text)))
        forgetInterface(text);
}

void counterValueChanged(QLabel* text) {
    QAccessibleValueChangeEvent event(text, text->text().toDouble());
    QAccessible::updateAccessibility(&event);
}
