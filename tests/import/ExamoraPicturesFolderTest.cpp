// Saving the pictures of a test document into their folder: names, replacing,
// and nothing ever written outside the folder, whatever is planted in its way.

#include "TestSupport.h"

#include "ExamoraDocumentReader.h"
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

// Two different byte strings, so a test can tell which picture ended up in which file.
const QByteArray kPng = "\x89PNG\r\n\x1a\nfirst";
const QByteArray kJpeg = "\xff\xd8\xff second";

// Empty picture bytes mean the task has no picture; the question text is "Q" and the number.
ImportedTask TaskWithPicture(qsizetype number, const QByteArray& picture, const QString& extension)
{
    ImportedTask task;
    task.Number = number;
    task.Question = QStringLiteral("Q%1").arg(number);
    task.Picture = picture;
    task.PictureExtension = extension;
    return task;
}

class ExamoraPicturesFolder : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QStringList Entries(const QString& folder) const
    {
        // Hidden and system entries, dangling links included, are listed too, so nothing written
        // aside goes unseen; sorting by name makes the lists comparable.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // The message SavePictures fails with; empty when it does not fail.
    static QString FailureOf(ImportedTasks& imported, const QString& folder)
    {
        // "p/" is the prefix for ImagePath; tests using this only look at the message and at what
        // is on disk.
        try {
            SavePictures(imported, folder, QStringLiteral("p/"));
        } catch (const Failure& failure) {
            return failure.Message();
        }
        return QString();
    }

    // A temporary folder that QTemporaryDir removes with its contents when the fixture ends.
    QTemporaryDir dir_;
};

TEST_F(ExamoraPicturesFolder, SavesEachPictureUnderItsTaskNumber)
{
    ImportedTasks imported;
    // Task 5 has no bytes, so it gets no file and no path. The upper-case ".JPG" is kept as given.
    imported.Tasks = {TaskWithPicture(2, kPng, QStringLiteral(".png")), TaskWithPicture(5, {}, QString()),
                      TaskWithPicture(7, kJpeg, QStringLiteral(".JPG"))};
    const QString folder = Path(QStringLiteral("test_pictures"));
    // ImagePath is the given prefix followed by the file name, e.g. "test_pictures/" and "2.png".
    SavePictures(imported, folder, QStringLiteral("test_pictures/"));

    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("2.png"), QStringLiteral("7.JPG")}));
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/2.png")), kPng);
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/7.JPG")), kJpeg);
    EXPECT_EQ(imported.Tasks[0].ImagePath, QStringLiteral("test_pictures/2.png"));
    EXPECT_EQ(imported.Tasks[1].ImagePath, QString());
    EXPECT_EQ(imported.Tasks[2].ImagePath, QStringLiteral("test_pictures/7.JPG"));
}

TEST_F(ExamoraPicturesFolder, MakesNoFolderWithoutPictures)
{
    ImportedTasks imported;
    // An extension without bytes is no picture, so no folder is made at all.
    imported.Tasks = {TaskWithPicture(1, {}, QString()), TaskWithPicture(2, {}, QStringLiteral(".png"))};
    const QString folder = Path(QStringLiteral("test_pictures"));
    SavePictures(imported, folder, QStringLiteral("test_pictures/"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(imported.Tasks[1].ImagePath, QString());
}

TEST_F(ExamoraPicturesFolder, ReplacesAFileOfTheSameNameAndLeavesTheOthers)
{
    const QString folder = Path(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The older file is longer, so stale bytes left past the new end would show in the check
    // below.
    test::WriteFile(folder + QStringLiteral("/1.png"), "an older picture, longer than the new one");
    test::WriteFile(folder + QStringLiteral("/notes.txt"), "notes");
    ImportedTasks imported;
    imported.Tasks = {TaskWithPicture(1, kPng, QStringLiteral(".png"))};
    // The prefix is only put before the name; "/abs/" need not exist.
    SavePictures(imported, folder, QStringLiteral("/abs/"));
    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("1.png"), QStringLiteral("notes.txt")}));
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/1.png")), kPng);
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/notes.txt")), "notes");
    EXPECT_EQ(imported.Tasks[0].ImagePath, QStringLiteral("/abs/1.png"));
}

// An extension that could name anything but a file in the folder is not used.
TEST_F(ExamoraPicturesFolder, SavesUnderBinAnExtensionThatIsNoPlainOne)
{
    // No dot, a lone dot, folder parts, climbing up, a trailing slash, too long, non-ASCII and a
    // blank each make "bin" the extension.
    const QString extensions[] = {QStringLiteral("."), QStringLiteral("png"), QStringLiteral("./x"),
                                  QStringLiteral("/../../x"), QStringLiteral(".."), QStringLiteral(".a/b"),
                                  QStringLiteral(".png/"), QStringLiteral(".toolongxx"), QStringLiteral(".p\u00e9"),
                                  QStringLiteral(".a b")};
    for (const QString& extension : extensions) {
        SCOPED_TRACE(extension.toStdString());
        // A new folder for each extension, so Entries shows only this picture's file.
        const QTemporaryDir dir;
        ImportedTasks imported;
        imported.Tasks = {TaskWithPicture(3, kPng, extension)};
        // An empty prefix leaves ImagePath the bare file name.
        SavePictures(imported, dir.path(), QString());
        EXPECT_EQ(Entries(dir.path()), QStringList({QStringLiteral("3.bin")}));
        EXPECT_EQ(imported.Tasks[0].ImagePath, QStringLiteral("3.bin"));
    }
}

// A picture whose name had no extension is saved without one: its task text
// then names it as the document's task text did.
TEST_F(ExamoraPicturesFolder, SavesWithoutExtensionAPictureThatHadNone)
{
    const QTemporaryDir dir;
    ImportedTasks imported;
    imported.Tasks = {TaskWithPicture(3, kPng, QString())};
    SavePictures(imported, dir.path(), QString());
    EXPECT_EQ(Entries(dir.path()), QStringList({QStringLiteral("3")}));
    EXPECT_EQ(imported.Tasks[0].ImagePath, QStringLiteral("3"));
}

// Tasks brought in from formats that do not number them count from one.
TEST_F(ExamoraPicturesFolder, NumbersUnnumberedTasksByTheirPlace)
{
    ImportedTasks imported;
    // Number 0 means unnumbered, so the second task takes place 2 and its picture is named
    // "2.png".
    imported.Tasks = {TaskWithPicture(0, {}, QString()), TaskWithPicture(0, kPng, QStringLiteral(".png"))};
    SavePictures(imported, dir_.path(), QString());
    EXPECT_EQ(imported.Tasks[1].ImagePath, QStringLiteral("2.png"));
}

// Picture names in a document that point elsewhere are never used as paths.
TEST_F(ExamoraPicturesFolder, SavesTheDocumentsPicturesOnlyIntoTheFolder)
{
    // The process id keeps separate runs from meeting at the same file outside.
    const QString outside = QStringLiteral("/tmp/quizmelt-never-%1.png").arg(::getpid());
    const QByteArray base64 = kPng.toBase64();
    QByteArray tasks;
    // Names that climb out, an absolute one outside, and one with subfolders.
    for (const QByteArray& name : {QByteArray("../../escape.png"), QByteArray("../escape"),
                                   QFile::encodeName(outside), QByteArray("a/b/c.gif")})
        tasks += "<Task Type=\"TYPE_TASK_CHOICE_SINGLE\"><QuestionText><PlainText>Q</PlainText></QuestionText>"
                 "<QuestionImage FileName=\"" + name + "\">" + base64 + "</QuestionImage><Variants><VariantText>"
                 "<PlainText>a</PlainText></VariantText></Variants></Task>";
    ImportedTasks imported =
        ReadExamoraDocument("<Examora><Groups><Group><Tasks>" + tasks + "</Tasks></Group></Groups></Examora>");
    ASSERT_EQ(imported.Tasks.size(), 4);
    const QString folder = Path(QStringLiteral("deep/er"));
    ASSERT_TRUE(QDir().mkpath(folder));
    SavePictures(imported, folder, QString());
    // The expected names carry only the task's place and an extension, none of the document's
    // folders or names.
    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("1.png"), QStringLiteral("2.png"),
                                            QStringLiteral("3.png"), QStringLiteral("4.gif")}));
    // Nothing was made beside "er" or above "deep".
    EXPECT_EQ(Entries(Path(QStringLiteral("deep"))), QStringList({QStringLiteral("er")}));
    EXPECT_EQ(Entries(dir_.path()), QStringList({QStringLiteral("deep")}));
    EXPECT_FALSE(QFileInfo::exists(outside));
}

TEST_F(ExamoraPicturesFolder, RefusesAFolderThatIsASymbolicLink)
{
    // One link points to an existing folder and one to a path that does not exist.
    const QString target = Path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(target));
    const QString folder = Path(QStringLiteral("planted"));
    const QString dangling = Path(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(target, folder));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("made/by/someone")), dangling));
    for (const QString& link : {folder, dangling}) {
        SCOPED_TRACE(link.toStdString());
        ImportedTasks imported;
        imported.Tasks = {TaskWithPicture(1, kPng, QStringLiteral(".png"))};
        EXPECT_EQ(FailureOf(imported, link),
                  QStringLiteral("Cannot create file \"%1\". The folder is a symbolic link").arg(link));
        EXPECT_EQ(imported.Tasks[0].ImagePath, QString());
    }
    EXPECT_TRUE(Entries(target).isEmpty());
    // The dangling link's target folders were not made by following it.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("made"))));
}

// A link planted in the folder under a picture's name is replaced, and the
// file it points to keeps its bytes.
TEST_F(ExamoraPicturesFolder, ReplacesALinkPlantedUnderAPicturesName)
{
    // "victim" stands outside the folder; 4.png points to it and 5.png points to a file that does
    // not exist.
    const QString victim = Path(QStringLiteral("victim"));
    test::WriteFile(victim, "keep me");
    const QString folder = Path(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/4.png")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("created")), folder + QStringLiteral("/5.png")));
    ImportedTasks imported;
    imported.Tasks = {TaskWithPicture(4, kPng, QStringLiteral(".png")),
                      TaskWithPicture(5, kJpeg, QStringLiteral(".png"))};
    SavePictures(imported, folder, QString());
    EXPECT_EQ(test::ReadFile(victim), "keep me");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("created"))));
    for (const char* name : {"/4.png", "/5.png"}) {
        SCOPED_TRACE(name);
        // lstat does not follow links, so this shows each name now holds a regular file of its
        // own.
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder + QString::fromLatin1(name)).constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
    }
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/4.png")), kPng);
    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("4.png"), QStringLiteral("5.png")}));
}

TEST_F(ExamoraPicturesFolder, FailsWithTheSystemsReasonWhereNoFolderCanBe)
{
    // The folders below are relative, and the message shows them joined to the current folder.
    const test::InTemporaryFolder current;
    test::WriteFile(current.Path(QStringLiteral("file")), "x");
    // The reasons are the system's error texts for a file in the path and for a missing parent
    // folder.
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
        ImportedTasks imported;
        imported.Tasks = {TaskWithPicture(1, kPng, QStringLiteral(".png"))};
        EXPECT_EQ(FailureOf(imported, c.Folder), QStringLiteral("Cannot create file \"%1/%2\". %3")
                                                      .arg(QDir::currentPath(), c.Folder, c.Reason));
    }
}

constexpr uid_t kNobody = 65534;

// Runs as an ordinary user, in a child process; root drops its rights first.
void AsOrdinaryUser()
{
    // Only with effective uid 0; the group goes first, since after giving up the user id the
    // process could no longer change its groups.
    if (::geteuid() == 0
        && (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0)) {
        std::fputs("cannot drop root's rights\n", stderr);
        // Exit code 2 differs from the 0 the tests expect, so failing to drop rights fails the
        // test.
        std::_Exit(2);
    }
}

// A folder that someone else made, even one open to all, is not written into.
TEST_F(ExamoraPicturesFolder, RefusesAFolderOfAnotherUser)
{
    // As root, a folder open to all is made and its parent opened to others, so the dropped user
    // can reach it without owning it.
    QString folder = Path(QStringLiteral("theirs"));
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    } else {
        // Without root, "/" serves as a folder belonging to another user.
        folder = QStringLiteral("/");
    }
    // The block runs in a child process; it exits 0 only when the refusal message matches and no
    // file appears, and its standard error must hold the refusal.
    EXPECT_EXIT(
        {
            AsOrdinaryUser();
            ImportedTasks imported;
            imported.Tasks = {TaskWithPicture(1, kPng, QStringLiteral(".png"))};
            const QString message = FailureOf(imported, folder);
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
    // Opened to all, so the user kNobody can make the folder "mine" inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    const QString folder = Path(QStringLiteral("mine"));
    // The child prints "saved" or the failure message, and exits 0 only when the picture's bytes
    // are in the folder it made.
    EXPECT_EXIT(
        {
            AsOrdinaryUser();
            ImportedTasks imported;
            imported.Tasks = {TaskWithPicture(1, kPng, QStringLiteral(".png"))};
            const QString message = FailureOf(imported, folder);
            std::fputs(message.isEmpty() ? "saved" : message.toUtf8().constData(), stderr);
            std::_Exit(message.isEmpty() && test::ReadFile(folder + QStringLiteral("/1.png")) == kPng ? 0 : 1);
        },
        testing::ExitedWithCode(0), "saved");
}

}  // namespace
}  // namespace quizmelt
