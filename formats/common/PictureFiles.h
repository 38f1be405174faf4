#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quizmelt {

// True when the bytes begin as a picture does: PNG, JPEG, GIF, BMP ("BM" and,
// at offset 14, a little-endian 32-bit info header size of 12, 16, 40, 52, 56,
// 64, 108 or 124), TIFF, WebP, ICO, or SVG (after an optional UTF-8 mark,
// blanks, XML declarations and other processing instructions, comments and a
// DOCTYPE, the first element is "svg" or "PREFIX:svg", followed by a blank,
// ">" or "/", all within the first kPictureSniffSize bytes).
bool BeginsLikePicture(QByteArrayView firstBytes);

// The extension, with its dot, of the kind of picture whose first bytes these
// are: ".png", ".jpg", ".gif", ".bmp", ".tif", ".webp", ".ico" or ".svg";
// empty when they begin as no picture does.
QString PictureExtensionOfBytes(QByteArrayView bytes);

// How many of a file's first bytes BeginsLikePicture needs at most.
inline constexpr qsizetype kPictureSniffSize = 4096;

enum class PictureLookup {
    Missing,     // no regular file there
    Found,       // a picture, an empty file, or a file that cannot be read
    NotPicture,  // a readable file with bytes that begin as no picture does
};

// How an image line's lookup judges the file at path. Only pictures go into a
// test document: any other readable file is passed over as if it were missing,
// so that a line such as "[/etc/shadow]" never embeds a private file. A file
// that cannot be read still counts as found (its conversion then fails and
// says why); an empty one too (its task gets no picture). Emptiness is judged
// by the bytes read, not by the size the file system reports.
PictureLookup LookUpPictureFile(const QString& path);

// The most bytes a picture may have: a larger one would cost the window more
// memory than a teacher's machine may have.
inline constexpr qint64 kPictureSizeLimit = qint64(64) << 20;

// The part of a picture's file name after its last dot, with the dot, when it
// is 1 to 8 ASCII letters or digits; empty otherwise. Such an extension can
// never lead out of the folder a picture is saved in.
QString PictureExtensionOfName(QStringView fileName);

}  // namespace quizmelt
