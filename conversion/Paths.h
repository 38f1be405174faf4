#pragma once

#include <QString>
#include <QStringView>

namespace quizmelt {

// Which characters separate the parts of a path: "/" alone on Linux; the
// backslash and the drive colon on Windows.
enum class PathStyle { Posix, Windows };

#ifdef Q_OS_WIN
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// The separator that WithTrailingBackslash appends.
QChar PathSeparator(PathStyle style = kNativePathStyle);

// s ending in one separator: s itself when it already ends in one.
QString WithTrailingBackslash(QStringView s, PathStyle style = kNativePathStyle);

// The text after the last separator; the whole path when it has none.
QString PathFileName(QStringView path, PathStyle style = kNativePathStyle);

// The folder part of the path without its trailing separator, except that a
// root keeps it ("/" on Linux, "C:\" on Windows).
QString PathFolder(QStringView path, PathStyle style = kNativePathStyle);

// The extension with its dot, counted only after the last separator; empty when none.
QString PathExtension(QStringView path, PathStyle style = kNativePathStyle);

// True only for an existing regular file, links followed: a folder, a device,
// a FIFO or a socket is no file here. An empty path gives false.
bool FileIsPresent(const QString& path);

// True when both paths name one existing file, links followed, judged by
// device and inode: another spelling, a hard link or a bind mount of the same
// file is the same file.
bool SameFile(const QString& a, const QString& b);

// The path made absolute against the current folder by a plain join, not tidied.
QString AbsolutePathAsJoined(const QString& path);

}  // namespace quizmelt
