// Saving the pictures that questions carry into a folder, for task text to
// name: names, the next free name where a file is in the way, what is removed
// again when the task text fails, and nothing ever written over or outside
// the folder, whatever is planted in its way.

#include "TestSupport.h"

#include "Failure.h"
#include "PicturesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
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

// Saves each picture into folder, keeps them, and gives the names image lines name them by.
QStringList SavePictures(const QList<Picture>& pictures, const QString& folder, const QString& prefix)
{
    PicturesFolder saver({{folder, prefix}});
    QStringList names;
    for (const Picture& picture : pictures)
        names.append(saver.Save(picture));
    saver.Keep();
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

// What stands in the folder under a picture's name before it is saved.
enum class InTheWay { SameBytes, OtherBytes, Link, DanglingLink, Folder, Fifo, TaskText };

struct InTheWayCase {
    const char* Name;
    QList<InTheWay> Ways;  // for "1.png", "1-2.png", ...
    QString Saved;         // the name the picture is saved or found under
};

// No file is ever written over: a file of the same bytes is taken as it is,
// anything else under the name makes the picture take the next free one.
TEST_F(ExamoraPicturesFolder, WritesOverNothingAndTakesTheNextFreeName)
{
    const InTheWayCase cases[] = {
        {"the same picture", {InTheWay::SameBytes}, QStringLiteral("1.png")},
        {"another file", {InTheWay::OtherBytes}, QStringLiteral("1-2.png")},
        {"other files under two names", {InTheWay::OtherBytes, InTheWay::OtherBytes}, QStringLiteral("1-3.png")},
        {"another file, then the same picture", {InTheWay::OtherBytes, InTheWay::SameBytes}, QStringLiteral("1-2.png")},
        {"a link to a file", {InTheWay::Link}, QStringLiteral("1-2.png")},
        {"a dangling link", {InTheWay::DanglingLink}, QStringLiteral("1-2.png")},
        {"a folder", {InTheWay::Folder}, QStringLiteral("1-2.png")},
        {"a FIFO", {InTheWay::Fifo}, QStringLiteral("1-2.png")},
        {"the task text still to be written", {InTheWay::TaskText}, QStringLiteral("1-2.png")},
    };
    for (const InTheWayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pictures"));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        test::WriteFile(victim, "keep me");
        QStringList avoid;
        QStringList before;
        for (qsizetype i = 0; i < c.Ways.size(); ++i) {
            const QString name = i == 0 ? QStringLiteral("1.png") : QStringLiteral("1-%1.png").arg(i + 1);
            const QString path = folder + u'/' + name;
            switch (c.Ways[i]) {
            case InTheWay::SameBytes: test::WriteFile(path, kPng); break;
            case InTheWay::OtherBytes: test::WriteFile(path, "an older picture, longer than the new one"); break;
            case InTheWay::Link: ASSERT_TRUE(QFile::link(victim, path)); break;
            case InTheWay::DanglingLink: ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("made")), path)); break;
            case InTheWay::Folder: ASSERT_TRUE(QDir().mkdir(path)); break;
            case InTheWay::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
            case InTheWay::TaskText: avoid.append(path); continue;
            }
            before.append(name);
        }
        PicturesFolder saver({{folder, QStringLiteral("p/")}}, avoid);
        EXPECT_EQ(saver.Save(PictureNamed(QStringLiteral("1.png"), kPng)), QStringLiteral("p/") + c.Saved);
        saver.Keep();
        EXPECT_EQ(test::ReadFile(folder + u'/' + c.Saved), kPng);
        QStringList after = before;
        if (!after.contains(c.Saved))
            after.append(c.Saved);
        after.sort();
        EXPECT_EQ(Entries(folder), after);
        EXPECT_EQ(test::ReadFile(victim), "keep me");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("made"))));
        if (c.Ways.front() == InTheWay::OtherBytes) {
            EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/1.png")), "an older picture, longer than the new one");
        }
    }
}

// Until the task text that names them is whole, the pictures saved for it
// are the saver's own: without Keep they go again, with the folder it made,
// while what was there before stays.
TEST_F(ExamoraPicturesFolder, RemovesWhatItMadeUnlessKept)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        const QTemporaryDir dir;
        const QString made = dir.filePath(QStringLiteral("made_pictures"));
        const QString found = dir.filePath(QStringLiteral("found_pictures"));
        ASSERT_TRUE(QDir().mkdir(found));
        test::WriteFile(found + QStringLiteral("/1.png"), kPng);
        test::WriteFile(found + QStringLiteral("/2.png"), "another picture");
        {
            PicturesFolder first({{made, QString()}});
            first.Save(PictureNamed(QStringLiteral("1.png"), kPng));
            first.Save(PictureNamed(QStringLiteral("2.jpg"), kJpeg));
            PicturesFolder second({{found, QString()}});
            EXPECT_EQ(second.Save(PictureNamed(QStringLiteral("1.png"), kPng)), QStringLiteral("1.png"));
            EXPECT_EQ(second.Save(PictureNamed(QStringLiteral("2.png"), kPng)), QStringLiteral("2-2.png"));
            if (keep) {
                first.Keep();
                second.Keep();
            }
        }
        EXPECT_EQ(Entries(made),
                  keep ? QStringList({QStringLiteral("1.png"), QStringLiteral("2.jpg")}) : QStringList());
        EXPECT_EQ(QFileInfo::exists(made), keep);
        EXPECT_EQ(Entries(found), keep ? QStringList({QStringLiteral("1.png"), QStringLiteral("2-2.png"),
                                                      QStringLiteral("2.png")})
                                       : QStringList({QStringLiteral("1.png"), QStringLiteral("2.png")}));
        EXPECT_EQ(test::ReadFile(found + QStringLiteral("/1.png")), kPng);
    }
}

// On a full disk (a file size limit, with SIGXFSZ ignored, as the converter
// meets it) a picture that cannot be written whole leaves no part of itself,
// and the ones saved before go with the saver; as an ordinary user, whose
// rights decide nothing here but must not be needed.
TEST_F(ExamoraPicturesFolder, APictureThatCannotBeWrittenLeavesNothing)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    const QString folder = Path(QStringLiteral("full_pictures"));
    const QString outcome = test::AsOrdinaryUser([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        try {
            PicturesFolder saver({{folder, QString()}});
            saver.Save(PictureNamed(QStringLiteral("1.png"), kPng));
            saver.Save(PictureNamed(QStringLiteral("2.png"), kPng + QByteArray(200, 'x')));
        } catch (const Failure& failure) {
            return failure.Message();
        }
        return QStringLiteral("saved");
    });
    EXPECT_EQ(outcome, QStringLiteral("Cannot create file \"%1/2.png\". File too large").arg(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// An ordinary user's picture never replaces another user's file of its name.
TEST_F(ExamoraPicturesFolder, TakesTheNextNameBesideAnotherUsersFileAsAnOrdinaryUser)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    const QString folder = Path(QStringLiteral("shared_pictures"));
    const QString outcome = test::AsOrdinaryUser([&] {
        PicturesFolder saver({{folder, QString()}});
        const QString name = saver.Save(PictureNamed(QStringLiteral("1.png"), kPng));
        saver.Keep();
        return name;
    });
    EXPECT_EQ(outcome, QStringLiteral("1.png"));
    if (::geteuid() == 0) {
        // Root's own file in the user's folder, which the user may not write.
        test::WriteFile(folder + QStringLiteral("/2.png"), "root's");
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QStringLiteral("/2.png")).constData(), 0644), 0);
    } else {
        test::WriteFile(folder + QStringLiteral("/2.png"), "root's");
    }
    const QString second = test::AsOrdinaryUser([&] {
        PicturesFolder saver({{folder, QString()}});
        const QString name = saver.Save(PictureNamed(QStringLiteral("2.png"), kPng));
        saver.Keep();
        return name;
    });
    EXPECT_EQ(second, QStringLiteral("2-2.png"));
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/2.png")), "root's");
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/2-2.png")), kPng);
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
