#include "Screens/keyboard/CaptionFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <iostream>

namespace {

const QString family = QStringLiteral("PT Sans Caption");
// Where fonts-paratype installs the family, for a font configuration that does not list it.
const QString systemFile = QStringLiteral("/usr/share/fonts/truetype/paratype/PTC55F.ttf");

bool familyAvailable() {
    static const bool available = [] {
        if (QFontDatabase::hasFamily(family)) return true;
        const int id = QFontDatabase::addApplicationFont(systemFile);
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family)) return true;
        std::cout << "Caption font not found, keys use the default font" << std::endl;
        return false;
    }();
    return available;
}

}  // namespace

QFont captionFont(qreal pointSize) {
    QFont font;
    if (familyAvailable()) font.setFamily(family);
    font.setPointSizeF(pointSize);
    return font;
}
