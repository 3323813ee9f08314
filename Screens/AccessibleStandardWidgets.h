#pragma once

class QAccessibleInterface;
class QWidget;

// Interfaces for the standard widgets in the program's windows (labels, scroll bars, scroll
// areas, the help's text, the lists that drop-downs open, and the windows that hold those
// lists) that read as Qt's own read them, with their geometry in the screen's pixels; none for
// other widgets.
QAccessibleInterface* standardWidgetInterface(QWidget* widget);
