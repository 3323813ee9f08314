#include "Screens/keyboard/CaptionFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <iostream>

namespace {

const QString family = QStringLiteral("PT Sans Caption");
// Where fonts-paratype installs the family, for a font configuration that does not list it.
const QString systemFile = QStringLiteral("/usr/share/fonts/truetype/paratype/PTC55F.ttf");

// The Hebrew accents that common fonts lack (U+059C, U+059E), from Debian's fonts-sil-ezra.
const QString marksFamily = QStringLiteral("Ezra SIL");
const QString marksFile = QStringLiteral("/usr/share/fonts/truetype/ezra/SILEOT.ttf");

// Whether `name` can be drawn: listed by the font configuration, or loaded from `file`.
bool available(const QString& name, const QString& file) {
    if (QFontDatabase::hasFamily(name)) return true;
    const int id = QFontDatabase::addApplicationFont(file);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(name);
}

bool familyAvailable() {
    static const bool found = [] {
        if (available(family, systemFile)) return true;
        std::cout << "Caption font not found, keys use the default font" << std::endl;
        return false;
    }();
    return found;
}

bool marksFamilyAvailable() {
    static const bool found = [] {
        if (available(marksFamily, marksFile)) return true;
        std::cout << "Hebrew accent font not found, two accents show as boxes" << std::endl;
        return false;
    }();
    return found;
}

}  // namespace

QFont captionFont(qreal pointSize) {
    QFont font;
    if (familyAvailable()) font.setFamily(family);
    font.setPointSizeF(pointSize);
    return font;
}

QFont titleFont(QFont font, const QString& title) {
    const QFontMetrics metrics(font);
    const auto characters = title.toUcs4();
    const bool lacking = std::any_of(characters.begin(), characters.end(),
                                     [&metrics](char32_t c) { return !metrics.inFontUcs4(c); });
    if (lacking && marksFamilyAvailable()) font.setFamilies({font.family(), marksFamily});
    return font;
}
