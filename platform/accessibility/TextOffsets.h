#pragma once

#include <QString>

namespace platform {

// AT-SPI counts text offsets in characters (code points); the program counts UTF-16 units, as
// QString does. Offsets past the end clamp to the end.
inline qint64 characterOffsetOf(const QString& text, qint64 utf16Offset) {
    qint64 characters = 0;
    for (qint64 i = 0; i < qMin<qint64>(utf16Offset, text.size()); ++i) {
        if (!text.at(i).isLowSurrogate()) ++characters;
    }
    return characters;
}

inline qint64 utf16OffsetOf(const QString& text, qint64 characterOffset) {
    qint64 i = 0;
    for (qint64 characters = 0; i < text.size() && characters < characterOffset; ++characters)
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    return i;
}

}  // namespace platform
