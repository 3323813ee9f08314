#include "Screens/settings/PaneControls.h"

#include <QVariant>

namespace {

const char* const tagProperty = "tag";

}  // namespace

void setTag(QObject* control, int tag) {
    control->setProperty(tagProperty, tag);
}

int tagOf(const QObject* control) {
    const auto tag = control->property(tagProperty);
    return tag.isValid() ? tag.toInt() : -1;
}
