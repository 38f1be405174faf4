#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quizmelt {

// The extension, with its dot, of the kind of picture file whose first bytes
// these are: ".png", ".jpg", ".gif", ".bmp", ".tif", ".webp", ".ico" or ".svg";
// empty when they begin like none of them.
QString PictureExtensionOfBytes(QByteArrayView bytes);

// The part of a picture's file name after its last dot, with the dot, when it
// is 1 to 8 ASCII letters or digits; empty otherwise. Such an extension can
// never lead out of the folder a picture is saved in.
QString PictureExtensionOfName(QStringView fileName);

}  // namespace quizmelt
