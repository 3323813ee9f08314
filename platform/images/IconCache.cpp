#include "platform/images/IconCache.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPixmap>

namespace platform {
namespace {

// The program shows a few dozen pictures (buttons and status icons, each in two tints).
constexpr qsizetype kMaximumIcons = 256;

QByteArray pictureKey(const QImage& image) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QSize size = image.size();
    const int format = image.format();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&format), sizeof format));
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    return hash.result();
}

}  // namespace

QIcon iconForImage(const QImage& image) {
    static QHash<QByteArray, QIcon> icons;
    if (image.isNull()) return {};
    const QByteArray key = pictureKey(image);
    if (const auto found = icons.constFind(key); found != icons.constEnd()) return *found;
    if (icons.size() >= kMaximumIcons) icons.clear();
    return *icons.insert(key, QIcon(QPixmap::fromImage(image)));
}

}  // namespace platform
