/*
 * Splits, joins and tests paths as text under either separator style, and asks the file system
 * through stat about regular files and file identity. The text helpers share IsSeparator and
 * LastSeparator, so under the Windows style a drive colon ends a folder part just as a backslash
 * does.
 */
#include "Paths.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace quizmelt {

namespace {

bool IsSeparator(QChar c, PathStyle style)
{
    if (style == PathStyle::Windows)
        return c == u'\\' || c == u':';
    return c == u'/';
}

// 1-based position of the last separator, 0 when there is none.
qsizetype LastSeparator(QStringView path, PathStyle style)
{
    for (qsizetype i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1], style))
            return i;
    }
    return 0;
}

}  // namespace

QChar PathSeparator(PathStyle style)
{
    return style == PathStyle::Windows ? u'\\' : u'/';
}

QString WithTrailingBackslash(QStringView s, PathStyle style)
{
    const QChar separator = PathSeparator(style);
    if (!s.isEmpty() && s.back() == separator)
        return s.toString();
    return s.toString() + separator;
}

QString PathFileName(QStringView path, PathStyle style)
{
    return path.sliced(LastSeparator(path, style)).toString();
}

QString PathFolder(QStringView path, PathStyle style)
{
    // With p as LastSeparator gives it: Windows "C:\dir\file" has p 7 and drops the backslash
    // after "r", giving "C:\dir"; "C:\file" has p 3 and keeps "C:\", since the colon before it is
    // a separator. Posix "/a/b" gives "/a" and "/file" gives "/".
    qsizetype p = LastSeparator(path, style);
    if (style == PathStyle::Windows) {
        if (p > 1 && path[p - 1] == u'\\' && !IsSeparator(path[p - 2], style))
            --p;
    } else if (p > 1) {
        // Only the root keeps its slash, as a drive root keeps its backslash.
        --p;
    }
    return path.first(p).toString();
}

QString PathExtension(QStringView path, PathStyle style)
{
    // Scans back from the end: a dot found first wins, so "a.tar.gz" gives ".gz", while a
    // separator found first means there is no extension.
    for (qsizetype i = path.size(); i > 0; --i) {
        const QChar c = path[i - 1];
        if (c == u'.')
            return path.sliced(i - 1).toString();
        if (IsSeparator(c, style))
            break;
    }
    return QString();
}

bool FileIsPresent(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode);
}

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString AbsolutePathAsJoined(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return WithTrailingBackslash(QDir::currentPath()) + path;
}

}  // namespace quizmelt
