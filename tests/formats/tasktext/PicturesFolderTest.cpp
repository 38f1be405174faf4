// Saving the pictures that questions carry into a folder, for task text to
// name: names, replacing, and nothing ever written outside the folder,
// whatever is planted in its way.

#include "TestSupport.h"

#include "Failure.h"
#include "PicturesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace quizmelt {
namespace {

const QByteArray kPng = "\x89PNG\r\n\x1a\nfirst";
const QByteArray kJpeg = "\xff\xd8\xff second";

Picture PictureNamed(const QString& name, const QByteArray& bytes)
{
    Picture picture;
    picture.Name = name;
    picture.Bytes = bytes;
    return picture;
}

// Saves each picture into folder and gives the names image lines name them by.
QStringList SavePictures(const QList<Picture>& pictures, const QString& folder, const QString& prefix)
{
    PicturesFolder saver({{folder, prefix}});
    QStringList names;
    for (const Picture& picture : pictures)
        names.append(saver.Save(picture));
    return names;
}

class ExamoraPicturesFolder : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QStringList Entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // The message saving the picture fails with; empty when it does not fail.
    static QString FailureOf(const Picture& picture, const QString& folder)
    {
        try {
            SavePictures({picture}, folder, QStringLiteral("p/"));
        } catch (const Failure& failure) {
            return failure.Message();
        }
        return QString();
    }

    QTemporaryDir dir_;
};

TEST_F(ExamoraPicturesFolder, SavesEachPictureUnderItsName)
{
    const QString folder = Path(QStringLiteral("test_pictures"));
    const QStringList names = SavePictures(
        {PictureNamed(QStringLiteral("2.png"), kPng), PictureNamed(QStringLiteral("7.JPG"), kJpeg)}, folder,
        QStringLiteral("test_pictures/"));

    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("2.png"), QStringLiteral("7.JPG")}));
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/2.png")), kPng);
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/7.JPG")), kJpeg);
    EXPECT_EQ(names, QStringList({QStringLiteral("test_pictures/2.png"), QStringLiteral("test_pictures/7.JPG")}));
}

TEST_F(ExamoraPicturesFolder, MakesNoFolderWithoutPictures)
{
    const QString folder = Path(QStringLiteral("test_pictures"));
    SavePictures({}, folder, QStringLiteral("test_pictures/"));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ExamoraPicturesFolder, ReplacesAFileOfTheSameNameAndLeavesTheOthers)
{
    const QString folder = Path(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    test::WriteFile(folder + QStringLiteral("/1.png"), "an older picture, longer than the new one");
    test::WriteFile(folder + QStringLiteral("/notes.txt"), "notes");
    const QStringList names = SavePictures({PictureNamed(QStringLiteral("1.png"), kPng)}, folder,
                                           QStringLiteral("/abs/"));
    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("1.png"), QStringLiteral("notes.txt")}));
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/1.png")), kPng);
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/notes.txt")), "notes");
    EXPECT_EQ(names, QStringList{QStringLiteral("/abs/1.png")});
}

// A name that could name anything but a file in the folder is not used: its
// part before the last dot becomes "picture", its extension ".bin".
TEST_F(ExamoraPicturesFolder, SavesUnderPlainNamesOnly)
{
    const struct {
        QString Name;
        QString Saved;
    } cases[] = {
        {QStringLiteral("3."), QStringLiteral("3.bin")},
        {QStringLiteral("3./x"), QStringLiteral("3.bin")},
        {QStringLiteral("3/../../x"), QStringLiteral("picture.bin")},
        {QStringLiteral("3.."), QStringLiteral("picture.bin")},
        {QStringLiteral("3.a/b"), QStringLiteral("3.bin")},
        {QStringLiteral("3.png/"), QStringLiteral("3.bin")},
        {QStringLiteral("3.toolongxx"), QStringLiteral("3.bin")},
        {QStringLiteral("3.p\u00e9"), QStringLiteral("3.bin")},
        {QStringLiteral("3.a b"), QStringLiteral("3.bin")},
        {QStringLiteral("../3.png"), QStringLiteral("picture.png")},
        {QString(), QStringLiteral("picture")},
        // A picture whose name had no extension is saved without one: its
        // task text then names it as the document's task text did.
        {QStringLiteral("3"), QStringLiteral("3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const QTemporaryDir dir;
        const QStringList names = SavePictures({PictureNamed(c.Name, kPng)}, dir.path(), QString());
        EXPECT_EQ(Entries(dir.path()), QStringList({c.Saved}));
        EXPECT_EQ(names, QStringList({c.Saved}));
    }
}

TEST_F(ExamoraPicturesFolder, RefusesAFolderThatIsASymbolicLink)
{
    const QString target = Path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(target));
    const QString folder = Path(QStringLiteral("planted"));
    const QString dangling = Path(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(target, folder));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("made/by/someone")), dangling));
    for (const QString& link : {folder, dangling}) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_EQ(FailureOf(PictureNamed(QStringLiteral("1.png"), kPng), link),
                  QStringLiteral("Cannot create file \"%1\". The folder is a symbolic link").arg(link));
    }
    EXPECT_TRUE(Entries(target).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("made"))));
}

// A link planted in the folder under a picture's name is replaced, and the
// file it points to keeps its bytes.
TEST_F(ExamoraPicturesFolder, ReplacesALinkPlantedUnderAPicturesName)
{
    const QString victim = Path(QStringLiteral("victim"));
    test::WriteFile(victim, "keep me");
    const QString folder = Path(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/4.png")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("created")), folder + QStringLiteral("/5.png")));
    SavePictures({PictureNamed(QStringLiteral("4.png"), kPng), PictureNamed(QStringLiteral("5.png"), kJpeg)},
                 folder, QString());
    EXPECT_EQ(test::ReadFile(victim), "keep me");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("created"))));
    for (const char* name : {"/4.png", "/5.png"}) {
        SCOPED_TRACE(name);
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder + QString::fromLatin1(name)).constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
    }
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/4.png")), kPng);
    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("4.png"), QStringLiteral("5.png")}));
}

TEST_F(ExamoraPicturesFolder, FailsWithTheSystemsReasonWhereNoFolderCanBe)
{
    const test::InTemporaryFolder current;
    test::WriteFile(current.Path(QStringLiteral("file")), "x");
    const struct {
        QString Folder;
        QString Reason;
    } cases[] = {
        {QStringLiteral("file"), QStringLiteral("Not a directory")},
        {QStringLiteral("missing/pictures"), QStringLiteral("No such file or directory")},
        {QStringLiteral("file/pictures"), QStringLiteral("Not a directory")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        EXPECT_EQ(FailureOf(PictureNamed(QStringLiteral("1.png"), kPng), c.Folder), QStringLiteral("Cannot create file \"%1/%2\". %3")
                                                      .arg(QDir::currentPath(), c.Folder, c.Reason));
    }
}

constexpr uid_t kNobody = 65534;

// Runs as an ordinary user, in a child process; root drops its rights first.
void AsOrdinaryUser()
{
    if (::geteuid() == 0
        && (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0)) {
        std::fputs("cannot drop root's rights\n", stderr);
        std::_Exit(2);
    }
}

// A folder that someone else made, even one open to all, is not written into.
TEST_F(ExamoraPicturesFolder, RefusesAFolderOfAnotherUser)
{
    QString folder = Path(QStringLiteral("theirs"));
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    } else {
        folder = QStringLiteral("/");
    }
    EXPECT_EXIT(
        {
            AsOrdinaryUser();
            const QString message = FailureOf(PictureNamed(QStringLiteral("1.png"), kPng), folder);
            std::fputs(message.toUtf8().constData(), stderr);
            const bool refused =
                message == QStringLiteral("Cannot create file \"%1\". The folder belongs to another user").arg(folder);
            std::_Exit(refused && QDir(folder).entryList(QDir::Files).isEmpty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "belongs to another user");
}

// An ordinary user's own folder, made by the save, takes the pictures.
TEST_F(ExamoraPicturesFolder, SavesIntoTheFolderItMakesAsAnOrdinaryUser)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    const QString folder = Path(QStringLiteral("mine"));
    EXPECT_EXIT(
        {
            AsOrdinaryUser();
            const QString message = FailureOf(PictureNamed(QStringLiteral("1.png"), kPng), folder);
            std::fputs(message.isEmpty() ? "saved" : message.toUtf8().constData(), stderr);
            std::_Exit(message.isEmpty() && test::ReadFile(folder + QStringLiteral("/1.png")) == kPng ? 0 : 1);
        },
        testing::ExitedWithCode(0), "saved");
}

}  // namespace
}  // namespace quizmelt
