#include "Screens/settings/EmptyPane.h"

QWidget* emptyPane(const QString& className) {
    auto* pane = new QWidget;
    pane->setObjectName(className);
    return pane;
}
