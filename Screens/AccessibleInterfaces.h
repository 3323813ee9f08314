#pragma once

class QAbstractButton;
class QLabel;
class QWidget;

// How a screen reader reads the program's windows and controls, as it reads a well-made desktop
// program: each window a named frame, dialog or alert; each control with the role that says
// what it does and the state that says how it stands. Installed once, before the first window
// is shown.
void installAccessibleInterfaces();

// What a screen reader takes a top-level window for. Windows are frames unless told otherwise.
enum class WindowKind {
    frame,
    dialog,
    alert,
    // A window that only paints (an overlay, a ring, a catcher of clicks) has nothing to read:
    // it is not among the program's windows on the accessibility bus.
    unread,
};
void setWindowKind(QWidget* window, WindowKind kind);

// What a button is to a screen reader. Automatic: a check box when checkable, else a push
// button. A toggle is on or off, a choice is the chosen one of its group or not, a tab the
// shown page of its list or not; a heading only titles what follows and has no action.
enum class ButtonRole { automatic, action, toggle, choice, tab, heading };
void setButtonRole(QAbstractButton* button, ButtonRole role);
// Whether a toggle is on, a choice chosen or a tab shown, where the button's own checked state
// does not say so; a screen reader hears the change.
void setButtonChosen(QAbstractButton* button, bool chosen);

// A view that groups the controls under a heading (a label, a tab): a screen reader reads it as
// a panel named by the heading, labelled by it.
void setGroupHeading(QWidget* group, QWidget* heading);

// A counter's value shown in `text` between its lowering and raising buttons, all three in one
// view: a screen reader reads it as a spin button with its number and bounds, and can step it.
// It is named by the caption of that view's form row or whose buddy the view is, unless it has a
// name of its own.
void setCounterValueView(QLabel* text, double lower, double upper, double step,
                         QAbstractButton* down, QAbstractButton* up);
// The counter's shown value changed; a screen reader hears it.
void counterValueChanged(QLabel* text);
