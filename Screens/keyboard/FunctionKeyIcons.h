#pragma once

#include <QImage>
#include <QString>

// The media-key icons of the function row, "F1Icon" .. "F12Icon", painted in the keys' dark
// ink on transparency: a square `size` x `size` ARGB32 premultiplied image, or a null image for
// another name or a size below 1.
QImage functionKeyIcon(const QString& name, int size = 64);
