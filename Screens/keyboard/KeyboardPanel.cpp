#include "Screens/keyboard/KeyboardPanel.h"

KeyboardPanel::KeyboardPanel() : QWidget(nullptr, Qt::Tool) {}
