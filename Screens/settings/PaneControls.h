#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

// Controls of the settings panes are told apart by kind and tag, as the nibs of the other
// platform did: a counter's text field and its lowering button share a tag, so a lookup
// always names the kind.
void setTag(QObject* control, int tag);
// No tag: -1.
int tagOf(const QObject* control);

template <typename Kind>
Kind* findControl(const QWidget* root, int tag) {
    for (auto* control : root->findChildren<Kind*>())
        if (tagOf(control) == tag) return control;
    return nullptr;
}
