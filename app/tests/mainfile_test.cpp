// The main window's file commands with answered dialogs and message boxes: new designs and their
// name, save and save as, open by dialog, recent file and drop, and closing with its question.
#include "app/container.h"
#include "app/objectproperties.h"
#include "app/tests/appfixture.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designopen.h"
#include "designer/labeldesigns.h"
#include "files/objectstream.h"
#include "objects/dialogregistry.h"
#include "objects/image.h"
#include "testsupport/smallfilesystem.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <functional>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace apptest;
using common::UiText;

namespace {

class FileCommands : public MainWindowTest {
protected:
    // A design with one rectangle saved under name in the test's folder.
    QString SavedDesign(const QString& name) {
        ApplySheet();
        AddRect(10, 10, 20, 10);
        const QString path = user.Path(name);
        EXPECT_TRUE(SaveAs(path));
        return path;
    }
    std::size_t Asked(int message) const {
        std::size_t n = 0;
        for (const auto& b : boxes.shown)
            if (b.text.contains(app::MsgText(message))) ++n;
        return n;
    }
    // The version-5 fixture under name in the test's folder, followed by a record of a kind no
    // reader knows when partly is set.
    QString Version5Design(const QString& name, bool partly = false) {
        QByteArray bytes = ReadAll(SourcePath(QStringLiteral("files/tests/data/version5.dgn")));
        EXPECT_FALSE(bytes.isEmpty());
        if (partly) {
            // A record prefix (left, top, right, bottom, kind 77) and bytes no reader knows.
            for (const std::int32_t v : {100, 100, 200, 200, 77})
                bytes.append(reinterpret_cast<const char*>(&v), 4);
            bytes += QByteArray(40, '\x55');
        }
        const QString path = user.Path(name);
        EXPECT_TRUE(WriteAll(path, bytes));
        return path;
    }
    bool SaysItCannotOpen(const QString& path) const {
        return !boxes.shown.empty() && boxes.shown.back().text.contains(QFileInfo(path).absoluteFilePath()) &&
               boxes.shown.back().text.startsWith(common::UiText("디자인 파일을 열 수 없습니다."));
    }

    // The ways a design file comes in.
    enum class Way { kDialog, kRecent, kCommandLine, kHandOver, kDrop };
    static const char* NameOf(Way way) {
        switch (way) {
        case Way::kDialog:
            return "File > Open";
        case Way::kRecent:
            return "recent files";
        case Way::kCommandLine:
            return "command line";
        case Way::kHandOver:
            return "handed over by a later start";
        case Way::kDrop:
            return "dropped";
        }
        return "";
    }
    void OpenBy(Way way, const QString& path) {
        switch (way) {
        case Way::kDialog:
            files.Answers.push_back(path);
            window->OpenDesign();
            break;
        case Way::kRecent:
            window->OpenRecentDesign(path);
            break;
        case Way::kCommandLine:
            window->OpenOnShow = true;
            settings.CurrentFileName = path;
            window->FormShow();
            break;
        case Way::kHandOver:
            window->OpenHandedOverFile(path);
            EXPECT_TRUE(testsupport::WaitUntil([this] { return !window->HandedOverFilesWaiting(); }));
            break;
        case Way::kDrop:
            window->OpenDroppedFile(path);
            break;
        }
    }
    static constexpr Way kEveryWay[] = {Way::kDialog, Way::kRecent, Way::kCommandLine, Way::kHandOver,
                                        Way::kDrop};
};

TEST_F(FileCommands, ANewDesignAsksForItsNameWhenSaved) {
    ApplySheet();
    EXPECT_EQ(settings.CurrentFileName, user.DesignDir() + QStringLiteral("제목 없음.dgo"));
    AddRect(10, 10, 20, 10);
    const QString path = user.Path(QStringLiteral("first.dgo"));
    files.Answers.push_back(path);
    ASSERT_TRUE(window->FileSave());
    ASSERT_EQ(files.Requests.size(), 1u);
    EXPECT_EQ(files.Requests[0].Title, QStringLiteral("디자인 파일 저장"));
    EXPECT_EQ(files.Requests[0].DefaultExtension, QStringLiteral("dgn"));
    EXPECT_TRUE(ReadAll(path).startsWith("Velmora Lumo Craft 7 Design File"));
    EXPECT_EQ(settings.CurrentFileName, path);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora Ora Vix [first.dgo]"));
    EXPECT_EQ(window->RecentDesigns().Files(), QStringList{path});
    EXPECT_FALSE(designer().Modified());

    // Saved again under its own name: no dialog.
    AddRect(40, 10, 5, 5);
    ASSERT_TRUE(window->FileSave());
    EXPECT_EQ(files.Requests.size(), 1u);
    // A name without extension gets the default one and goes to the template list.
    ASSERT_TRUE(SaveAs(user.Path(QStringLiteral("plain"))));
    EXPECT_TRUE(QFileInfo::exists(user.Path(QStringLiteral("plain.dgn"))));
    EXPECT_EQ(window->RecentTemplates().Files().front(), user.Path(QStringLiteral("plain.dgn")));
    EXPECT_EQ(window->RecentDesigns().Files(), QStringList{path});
}

TEST_F(FileCommands, SaveAsOntoAnExistingFileAsksAndNoShowsTheDialogAgain) {
    // Another design's file: the design now lives in its own.
    const QString path = SavedDesign(QStringLiteral("keep.dgo"));
    ASSERT_TRUE(SaveAs(user.Path(QStringLiteral("mine.dgo"))));
    const QByteArray before = ReadAll(path);
    AddRect(30, 30, 5, 5);
    boxes.answers = {platform::IDNO};
    files.Answers = {path, QString()}; // No, then Cancel
    EXPECT_FALSE(window->FileSaveAs());
    EXPECT_EQ(files.Requests.size(), 4u); // the two saves, then twice here
    EXPECT_EQ(Asked(30007), 1u);
    EXPECT_EQ(ReadAll(path), before);
    boxes.answers = {platform::IDYES};
    files.Answers = {path};
    EXPECT_TRUE(window->FileSaveAs());
    EXPECT_NE(ReadAll(path), before);
}

// Save As onto what is no file (a device node of the test's own, a named pipe, a folder, a link to
// the pipe): nothing is asked, the save says which file and why, the node stays what it was and the
// design keeps its own file; a Save As onto a file still replaces it.
TEST_F(FileCommands, SaveAsOntoADeviceAPipeOrAFolderIsRefusedWithTheCause) {
    const QString mine = SavedDesign(QStringLiteral("mine.dgo"));
    const QString device = user.Path(QStringLiteral("device.dgo"));
    const QString pipe = user.Path(QStringLiteral("pipe.dgo"));
    const QString folder = user.Path(QStringLiteral("folder.dgo"));
    const QString link = user.Path(QStringLiteral("link.dgo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(pipe, link));
    std::vector<std::pair<QString, QString>> cases{{pipe, UiText("일반 파일이 아닙니다")},
                                                   {folder, UiText("파일이 아니라 폴더입니다.")},
                                                   {link, UiText("일반 파일이 아닙니다")}};
    // Device nodes need root; the node has the null device's numbers and lives in the test's folder.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.emplace_back(device, UiText("일반 파일이 아닙니다"));
    for (const auto& [path, cause] : cases) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo before(path);
        AddRect(30, 30, 5, 5);
        boxes.shown.clear();
        boxes.answers = {platform::IDOK};
        EXPECT_FALSE(SaveAs(path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(Asked(30007), 0u);
        EXPECT_TRUE(boxes.shown[0].text.contains(path)) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(cause)) << boxes.shown[0].text.toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_EQ(QFileInfo(path).isDir(), before.isDir());
        EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink());
        EXPECT_EQ(settings.CurrentFileName, mine);
    }
    const QString other = SavedDesign(QStringLiteral("other.dgo"));
    const QByteArray was = ReadAll(other);
    AddRect(50, 50, 5, 5);
    boxes.answers = {platform::IDYES};
    EXPECT_TRUE(SaveAs(other));
    EXPECT_NE(ReadAll(other), was);
}

// Label files that cannot be written stop no save: the document holds every label, the save
// writes it whole, and the label files' failure is told once, naming the file and why.
TEST_F(FileCommands, ALabelFileThatCannotBeWrittenStopsNoSave) {
    const QString path = SavedDesign(QStringLiteral("kept.dgo"));
    const QByteArray before = ReadAll(path);
    AddRect(30, 30, 5, 5);
    designer().TempFolder = user.Path(QStringLiteral("gone/"));
    EXPECT_TRUE(window->FileSave());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("다음 파일을 쓸 수 없습니다: ") +
                                             user.Path(QStringLiteral("gone/"))))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("\n파일이나 폴더가 없습니다.")));
    EXPECT_NE(ReadAll(path), before);
    EXPECT_FALSE(designer().Modified());
    // Saved again unchanged, the file gets nothing new.
    const QByteArray saved = ReadAll(path);
    EXPECT_TRUE(window->FileSave());
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Read again, both rectangles are there.
    TVLDesigner fresh;
    fresh.TempFolder = user.Path(QStringLiteral("fresh/"));
    ASSERT_TRUE(QDir().mkpath(fresh.TempFolder));
    app::TSheetNames names;
    QString error;
    ASSERT_EQ(app::LoadDesignContainer(fresh, path, names, {}, &error), app::TContainerLoad::kLoaded)
        << error.toStdString();
    EXPECT_EQ(fresh.ObjectCount(), 2);
}

TEST_F(FileCommands, OpeningADesignAndReopeningIt) {
    const QString path = SavedDesign(QStringLiteral("round.dgo"));
    ASSERT_TRUE(window->CloseDesign());
    EXPECT_EQ(window->State(), app::TCommandState::kNoDesign);
    EXPECT_TRUE(settings.CurrentFileName.isEmpty());
    EXPECT_EQ(designer().ObjectCount(), 0);

    files.Answers.push_back(path);
    ASSERT_TRUE(window->OpenDesign());
    EXPECT_EQ(files.Requests.back().Title, QStringLiteral("디자인 파일 열기"));
    EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);
    EXPECT_EQ(settings.CurrentFileName, path);
    ASSERT_EQ(designer().ObjectCount(), 1);
    EXPECT_EQ(designer().Object(0)->ObjectLeft() - designer().Sheet().Left(), 10.0L);
    EXPECT_FALSE(designer().Modified());
    EXPECT_TRUE(window->Command(QStringLiteral("mmSaveAs"))->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora Ora Vix [round.dgo]"));
    EXPECT_EQ(window->RecentDesigns().Files().front(), path);

    // Templates and files of the default extension open from the same dialog.
    for (const char* name : {"template.dgt", "default.dgn"}) {
        const QString other = user.Path(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(path, other));
        files.Answers.push_back(other);
        EXPECT_TRUE(window->OpenDesign()) << name;
        EXPECT_EQ(settings.CurrentFileName, other);
        EXPECT_EQ(designer().ObjectCount(), 1);
    }
}

TEST_F(FileCommands, AFileThatDoesNotOpenLeavesTheOpenDesign) {
    const QString path = SavedDesign(QStringLiteral("mine.dgo"));
    AddRect(30, 30, 5, 5);
    const QByteArray good = ReadAll(path);

    QByteArray corrupt = good;
    corrupt.replace(corrupt.size() - 256, 5, "abc,1");
    QByteArray newer = good;
    newer.replace(48, 2, QByteArray::fromHex("3001"));
    // A picture renamed to ".dgo" is no design file at all.
    QByteArray picture;
    QBuffer pictureBuffer(&picture);
    pictureBuffer.open(QIODevice::WriteOnly);
    QImage(40, 30, QImage::Format_RGB32).save(&pictureBuffer, "PNG");
    const struct {
        QByteArray bytes;
        int answer;
        bool saysItCannotOpen;
    } cases[] = {{corrupt, platform::IDOK, true},
                 {newer, platform::IDNO, false}, // declined: the question was the message
                 {QByteArray("plain text, not a design"), platform::IDOK, true},
                 {picture, platform::IDOK, true}};
    for (const auto& [bytes, answer, saysItCannotOpen] : cases) {
        const QString bad = user.Path(QStringLiteral("bad.dgo"));
        ASSERT_TRUE(WriteAll(bad, bytes));
        boxes.answers = {answer};
        boxes.shown.clear();
        files.Answers.push_back(bad);
        EXPECT_FALSE(window->OpenDesign());
        const bool said = !boxes.shown.empty() &&
                          boxes.shown.back().text.contains(QFileInfo(bad).absoluteFilePath()) &&
                          boxes.shown.back().text.startsWith(common::UiText("디자인 파일을 열 수 없습니다."));
        EXPECT_EQ(said, saysItCannotOpen) << bytes.left(8).toHex().constData();
        EXPECT_EQ(settings.CurrentFileName, path);
        EXPECT_EQ(designer().ObjectCount(), 2);
        EXPECT_TRUE(designer().Modified());
        EXPECT_FALSE(window->RecentDesigns().Files().contains(bad));
        // A later save still writes the user's own design to its own file.
        EXPECT_EQ(ReadAll(bad), bytes);
    }
    EXPECT_EQ(Asked(30009), 0u); // nothing was closed
}

TEST_F(FileCommands, OpeningARecentFileOverAModifiedDesignAsksFirst) {
    const QString path = SavedDesign(QStringLiteral("recent.dgo"));
    AddRect(30, 30, 5, 5);
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->OpenRecentDesign(path));
    EXPECT_EQ(Asked(30009), 1u);
    EXPECT_EQ(designer().ObjectCount(), 2);
    boxes.answers = {platform::IDNO};
    EXPECT_TRUE(window->OpenRecentDesign(path));
    EXPECT_EQ(designer().ObjectCount(), 1);
    // The menu lists the file by its name.
    ASSERT_FALSE(window->RecentMenu()->actions().isEmpty());
    EXPECT_EQ(window->RecentMenu()->actions().front()->text(), QStringLiteral("&1 recent.dgo"));
    // A file that went away is the subject of ARecentDesignThatIsGoneAsksToLeaveTheList.
}

TEST_F(FileCommands, CloseAsksForAModifiedDesignAndKeepsItWhenTheSaveDoesNotHappen) {
    ApplySheet();
    AddRect(10, 10, 20, 10);
    // Cancel keeps the design.
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->CloseDesign());
    EXPECT_EQ(designer().ObjectCount(), 1);
    // Yes, then the name dialog cancelled: the design stays open.
    boxes.answers = {platform::IDYES};
    EXPECT_FALSE(window->CloseDesign());
    EXPECT_EQ(designer().ObjectCount(), 1);
    EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);
    // A design without any name asks as well.
    settings.CurrentFileName.clear();
    boxes.answers = {platform::IDNO};
    EXPECT_TRUE(window->CloseDesign());
    EXPECT_EQ(Asked(30009), 3u);
    EXPECT_EQ(window->State(), app::TCommandState::kNoDesign);
    EXPECT_EQ(settings.CurrentSheetCode, QStringLiteral("7392"));
}

// Closing takes the program's own files out of Temp (label files, the image editor's "$." files)
// and puts the placeholder back; a file of the user's there, a design saved there among them, stays.
TEST_F(FileCommands, ClosingEmptiesTheTempFolderOfTheProgramsFilesAndPutsThePlaceholderBack) {
    ApplySheet();
    AddRect(10, 10, 20, 10);
    const QString design = user.TempDir() + QStringLiteral("mine.dgo");
    ASSERT_TRUE(SaveAs(design));
    const QByteArray saved = ReadAll(design);
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_TRUE(designer().LabelDesigns().CommitSurface());
    ASSERT_TRUE(QFileInfo::exists(designer().LabelFileName(1)));
    for (const char* scratch : {"$.001", "$.BMP", "07_123.$$$"})
        ASSERT_TRUE(WriteAll(user.TempDir() + QString::fromLatin1(scratch), "x"));
    ASSERT_TRUE(WriteAll(user.TempDir() + QStringLiteral("left.over"), "x"));
    QDir().mkpath(user.TempDir() + QStringLiteral("folder"));
    boxes.answers = {platform::IDNO};
    ASSERT_TRUE(window->CloseDesign());
    EXPECT_EQ(
        QDir(user.TempDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("$.$$$"), QStringLiteral("left.over"), QStringLiteral("mine.dgo")}));
    EXPECT_EQ(ReadAll(design), saved);
    EXPECT_TRUE(QFileInfo(user.TempDir() + QStringLiteral("folder")).isDir());
}

TEST_F(FileCommands, DroppedFiles) {
    // Nothing open: a picture asks for a label sheet first.
    window->OpenDroppedFile(user.Path(QStringLiteral("photo.bmp")));
    EXPECT_EQ(Asked(30011), 1u);

    const QString path = SavedDesign(QStringLiteral("dropped.dgo"));
    ASSERT_TRUE(window->CloseDesign());
    ApplySheet();
    // Every kind the picture chooser offers drops, PNG and JPEG among them.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    int inserted = 0;
    for (const char* name : {"pic.png", "pic.bmp", "PIC.JPEG"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(picture.save(user.Path(QString::fromLatin1(name)),
                                 QByteArray(name).endsWith("JPEG") ? "JPG" : nullptr));
        boxes.shown.clear();
        window->OpenDroppedFile(user.Path(QString::fromLatin1(name)));
        EXPECT_EQ(designer().ObjectCount(), ++inserted);
        EXPECT_TRUE(boxes.shown.empty());
    }
    // A picture that does not become one says which file and why; nothing is inserted.
    const QString damaged = user.Path(QStringLiteral("damaged.jpg"));
    ASSERT_TRUE(WriteAll(damaged, QByteArray("\xFF\xD8\xFF\xE0 not the rest of a JPEG")));
    const QString pipe = user.Path(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString missing = user.Path(QStringLiteral("gone.jpg"));
    const std::pair<QString, QString> refused[] = {
        {damaged, UiText("그림 파일이 아니거나 손상되었습니다.")},
        {pipe, UiText("일반 파일이 아닙니다")},
        {missing, UiText("파일이 없습니다.")},
    };
    for (const auto& [path, cause] : refused) {
        SCOPED_TRACE(path.toStdString());
        boxes.shown.clear();
        window->OpenDroppedFile(path);
        EXPECT_EQ(designer().ObjectCount(), inserted);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains(path)) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(cause)) << boxes.shown[0].text.toStdString();
    }

    // A dropped ".dgo" opens through the container and keeps its name; a modified design asks
    // first, as File > Open does, and Cancel leaves the dropped file unopened.
    boxes.answers = {platform::IDCANCEL};
    window->OpenDroppedFile(path);
    EXPECT_EQ(designer().ObjectCount(), inserted);
    EXPECT_NE(settings.CurrentFileName, path);
    designer().SetModified(false);
    window->OpenDroppedFile(path);
    EXPECT_EQ(settings.CurrentFileName, path);
    EXPECT_EQ(designer().Object(0)->ObjectType(), otRect);

    // A ".dgn" takes the ".dgo" name and is marked modified.
    const QString dgn = user.Path(QStringLiteral("old.dgn"));
    ASSERT_TRUE(QFile::copy(path, dgn));
    window->OpenDroppedFile(dgn);
    EXPECT_EQ(settings.CurrentFileName, user.Path(QStringLiteral("old.dgo")));
    EXPECT_TRUE(designer().Modified());
}

// The two earlier generations: a version-6 design opens from File > Open, a version-5 one by drop.
TEST_F(FileCommands, OlderGenerationsOpenAndConvert) {
    const QString six = user.Path(QStringLiteral("six.dgn"));
    const QString five = user.Path(QStringLiteral("five.dgn"));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("files/tests/data/version6.dgn")), six));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("files/tests/data/version5.dgn")), five));
    files.Answers.push_back(six);
    ASSERT_TRUE(window->OpenDesign());
    for (const auto& b : boxes.shown) ADD_FAILURE() << b.text.toStdString();
    ASSERT_EQ(designer().ObjectCount(), 2);
    EXPECT_EQ(designer().Object(0)->ObjectType(), otLabel);

    window->OpenDroppedFile(five);
    for (const auto& b : boxes.shown) ADD_FAILURE() << b.text.toStdString();
    ASSERT_EQ(designer().ObjectCount(), 2);
    EXPECT_EQ(designer().Object(0)->ObjectType(), otRect);
    EXPECT_EQ(settings.CurrentFileName, user.Path(QStringLiteral("five.dgo")));
}

// Version-6 ".dgo" designs of both numberings, with a group and the kinds whose codes moved, open
// by File > Open and by drop.
TEST_F(FileCommands, Version6DesignsWithGroupsOpen) {
    const TObjectType kinds[] = {otCDDisc, otLine, otLine, otGradRect, otTable, otCustomWord, otLabel};
    int n = 0;
    for (const char* fixture : {"version6_222.dgo.hex", "version6_140.dgo.hex"}) {
        SCOPED_TRACE(fixture);
        const QString path = user.Path(QStringLiteral("six%1.dgo").arg(++n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(HexFile(SourcePath(QStringLiteral("files/tests/data/") + QLatin1String(fixture))));
        file.close();
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(dropped ? "dropped" : "File > Open");
            if (dropped) {
                window->OpenDroppedFile(path);
            } else {
                files.Answers.push_back(path);
                ASSERT_TRUE(window->OpenDesign());
            }
            for (const auto& b : boxes.shown) ADD_FAILURE() << b.text.toStdString();
            ASSERT_EQ(designer().ObjectCount(), int(std::size(kinds)));
            for (int i = 0; i < designer().ObjectCount(); ++i)
                EXPECT_EQ(designer().Object(i)->ObjectType(), kinds[i]) << i;
            ASSERT_EQ(designer().Groups().Count(), 1);
            EXPECT_EQ(designer().Groups().GetItem(0)->Members.size(), 3u);
            EXPECT_EQ(settings.CurrentFileName, path);
            EXPECT_FALSE(designer().Modified());
        }
    }
}

// A version-5 design with a record of a kind this program does not know: what came before it
// opens, one message says the rest was not read, and the design counts as modified.
TEST_F(FileCommands, Version5DesignKeepsWhatWasReadBeforeAnUnknownRecord) {
    QByteArray bytes = ReadAll(SourcePath(QStringLiteral("files/tests/data/version5.dgn")));
    ASSERT_FALSE(bytes.isEmpty());
    // A record prefix (left, top, right, bottom, kind 77) and bytes no reader knows.
    for (const std::int32_t v : {100, 100, 200, 200, 77}) bytes.append(reinterpret_cast<const char*>(&v), 4);
    bytes += QByteArray(40, '\x55');
    // Not a ".dgn", which would count as modified anyway.
    const QString path = user.Path(QStringLiteral("five.dgm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    window->OpenDroppedFile(path);
    EXPECT_EQ(designer().ObjectCount(), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, app::MsgText(app::kPartlyReadDesignMessage));
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("디자인 파일을 끝까지 읽지 못했습니다.")));
    EXPECT_TRUE(designer().Modified());
    EXPECT_TRUE(window->Command(QStringLiteral("mmSave"))->isEnabled());
    EXPECT_EQ(settings.CurrentFileName, path);
}

// A valid version-5 design opens the same way, whichever way it comes in.
TEST_F(FileCommands, Version5DesignOpensByEveryWayIn) {
    const QString path = Version5Design(QStringLiteral("five.dgo"));
    for (const Way way : kEveryWay) {
        SCOPED_TRACE(NameOf(way));
        ASSERT_TRUE(window->CloseDesign());
        boxes.shown.clear();
        OpenBy(way, path);
        for (const auto& b : boxes.shown) ADD_FAILURE() << b.text.toStdString();
        EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);
        ASSERT_EQ(designer().ObjectCount(), 2);
        EXPECT_EQ(designer().Object(0)->ObjectType(), otRect);
        EXPECT_EQ(settings.CurrentFileName, path);
        EXPECT_FALSE(designer().Modified());
    }
}

// A partly read design and a file that is no design come in alike by every way: the one says the
// rest was not read, the other that it cannot be opened.
TEST_F(FileCommands, DesignsThatDoNotReadWholeSayItByEveryWayIn) {
    const QString partly = Version5Design(QStringLiteral("partly.dgm"), true);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString renamed = user.Path(QStringLiteral("photo.dgo"));
    ASSERT_TRUE(picture.save(renamed, "PNG"));
    for (const Way way : kEveryWay) {
        SCOPED_TRACE(NameOf(way));
        ASSERT_TRUE(window->CloseDesign());
        boxes.shown.clear();
        OpenBy(way, partly);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, app::MsgText(app::kPartlyReadDesignMessage));
        EXPECT_EQ(designer().ObjectCount(), 2);
        EXPECT_TRUE(designer().Modified());

        designer().SetModified(false);
        boxes.shown.clear();
        OpenBy(way, renamed);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(SaysItCannotOpen(renamed));
        EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);
        EXPECT_EQ(designer().ObjectCount(), 2);
    }
}

// A pipe's writer that never writes: a reader that opens the pipe the blocking way gets its end of
// file instead of waiting for ever, so a test of such a reader fails rather than hangs.
class PipeWriter {
public:
    explicit PipeWriter(QString path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY);
                if (fd >= 0) ::close(fd);
            }
        });
    }
    ~PipeWriter() {
        stop_ = true;
        // The writer waits for a reader: this one lets it go.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        if (fd >= 0) ::close(fd);
    }

private:
    QString path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Each kind of file that is no design the user can open is refused by every way in with a box that
// names the file and the real reason; the open design stays. A good design still opens by each way.
TEST_F(FileCommands, ARefusedDesignSaysWhyByEveryWayIn) {
    const QString good = SavedDesign(QStringLiteral("good.dgo"));
    const QString pipe = user.Path(QStringLiteral("pipe.dgo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const PipeWriter writer(pipe);
    const QString folder = user.Path(QStringLiteral("folder.dgo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray cut = ReadAll(good);
    cut.chop(300); // the part index and the end of the design block
    const QString damaged = user.Path(QStringLiteral("cut.dgo"));
    ASSERT_TRUE(WriteAll(damaged, cut));
    const QString missing = user.Path(QStringLiteral("gone.dgo"));
    const QString unreadable = user.Path(QStringLiteral("locked.dgo"));
    ASSERT_TRUE(QFile::copy(good, unreadable));
    ASSERT_TRUE(QFile::setPermissions(unreadable, {}));
    const bool root = ::geteuid() == 0; // reads every file whatever its permissions
    // Larger than any design (sparse: it takes no disk space). Refused by its size before anything
    // reads or hashes it; reading 3 GiB kept the window waiting for half a minute.
    const QString huge = user.Path(QStringLiteral("huge.dgo"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(ReadAll(good)) > 0);
        ASSERT_TRUE(file.resize(qint64(3) << 30));
    }

    const struct {
        QString path;
        QString reason;
    } refused[] = {
        {missing, UiText("파일이 없습니다.")},
        {folder, UiText("파일이 아니라 폴더입니다.")},
        {pipe, UiText("일반 파일이 아닙니다")},
        {unreadable, UiText("파일을 읽을 수 없습니다: 파일을 읽을 권한이 없습니다.")},
        {damaged, UiText("파일이 손상되었거나 디자인 파일이 아닙니다.")},
        {huge, UiText("파일이 3221225472바이트로, 어떤 디자인 파일보다 큽니다")},
    };
    for (const Way way : kEveryWay) {
        for (const auto& [path, reason] : refused) {
            if (path == unreadable && root) continue;
            // A recent file that is gone is asked about, not refused.
            if (path == missing && way == Way::kRecent) continue;
            SCOPED_TRACE(std::string(NameOf(way)) + ": " + path.toStdString());
            OpenBy(way, good);
            ASSERT_EQ(settings.CurrentFileName, good);
            boxes.shown.clear();
            OpenBy(way, path);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(SaysItCannotOpen(path)) << boxes.shown[0].text.toStdString();
            EXPECT_TRUE(boxes.shown[0].text.contains(reason)) << boxes.shown[0].text.toStdString();
            // The command line's file comes at the start, when no design is open.
            if (way != Way::kCommandLine) {
                EXPECT_EQ(settings.CurrentFileName, good);
            }
            EXPECT_EQ(designer().ObjectCount(), 1);
        }
    }
}

// A design's names of megabytes are cut before the window shows them: the status line holds what
// fits the screen, and the names are kept in the design as they were.
TEST_F(FileCommands, LongNamesOfADesignAreCutInTheWindow) {
    ApplySheet();
    TVLSheetInfo info = designer().SheetInfo();
    info.LabelDescription = QString(4 * 1024 * 1024, QLatin1Char('D'));
    info.LabelGubun = QString(4 * 1024 * 1024, QLatin1Char('G'));
    designer().SetSheetInfo(info);
    AddRect(10, 10, 20, 10);
    const QString path = user.Path(QStringLiteral("long.dgo"));
    ASSERT_TRUE(SaveAs(path));
    ASSERT_TRUE(window->CloseDesign());
    OpenBy(Way::kDialog, path);
    ASSERT_EQ(settings.CurrentFileName, path);
    EXPECT_EQ(designer().SheetInfo().LabelDescription.size(), 4 * 1024 * 1024);
    const QString line = window->SheetInfoLabel()->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("DDD"))) << line.left(80).toStdString();
    EXPECT_LE(line.size(), 3 * 1024);
    EXPECT_TRUE(line.endsWith(QChar(0x2026)));
}

// A sound design whose label files cannot be written (a full disk, a folder that cannot be written)
// opens whichever way it comes in: the document holds every label, the files that could not be
// written are told once, and a save writes the design whole.
TEST_F(FileCommands, ADesignWhoseLabelFilesCannotBeWrittenOpensAndSavesWhole) {
    const QString design = user.Path(QStringLiteral("two by two.dgo"));
    ASSERT_TRUE(WriteAll(design, HexFile(SourcePath(QStringLiteral("files/tests/data/two_by_two.dgo.hex")))));
    const QByteArray bytes = ReadAll(design);
    const QString labelFolder = designer().TempFolder;
    // A folder below a file can be made by nobody, not even the administrator.
    const QString plain = user.Path(QStringLiteral("plain file"));
    ASSERT_TRUE(WriteAll(plain, "x"));
    for (const Way way : kEveryWay) {
        SCOPED_TRACE(NameOf(way));
        designer().TempFolder = plain + QStringLiteral("/Temp/");
        boxes.shown.clear();
        OpenBy(way, design);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString& text = boxes.shown[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("임시 파일을 쓰지 못했습니다"))) << text.toStdString();
        EXPECT_FALSE(SaysItCannotOpen(design)) << text.toStdString();
        EXPECT_EQ(settings.CurrentFileName, design);
        EXPECT_FALSE(designer().Modified());
        const QString copy = user.Path(QStringLiteral("copy %1.dgo").arg(static_cast<int>(way)));
        ASSERT_TRUE(app::SaveDesignContainer(designer(), {}, {}, copy, QStringLiteral("7.0.0.1")));
        EXPECT_EQ(boxes.shown.size(), 1u); // told once
        app::TContainerRead again;
        ASSERT_EQ(app::ReadDesignContainer(copy, again, {}), app::TContainerLoad::kLoaded);
        app::TContainerRead first;
        ASSERT_EQ(app::ReadDesignContainer(design, first, {}), app::TContainerLoad::kLoaded);
        EXPECT_EQ(again.Block.Labels.size(), first.Block.Labels.size());
        ASSERT_TRUE(window->CloseDesign());
        EXPECT_EQ(ReadAll(design), bytes);

        designer().TempFolder = labelFolder;
        boxes.shown.clear();
        OpenBy(way, design);
        for (const auto& b : boxes.shown) ADD_FAILURE() << b.text.toStdString();
        EXPECT_EQ(settings.CurrentFileName, design);
        EXPECT_TRUE(designer().LabelHasContent(1));
        ASSERT_TRUE(window->CloseDesign());
    }
}

// A design handed over by a later start opens as File > Open opens it: the modified design is
// offered for saving first, a file that does not read is said so, several files open in turn.
TEST_F(FileCommands, AHandedOverFileOpensAsFileOpenDoes) {
    const QString mine = SavedDesign(QStringLiteral("mine.dgo"));
    AddRect(30, 30, 5, 5);
    const QString six = user.Path(QStringLiteral("six.dgn"));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("files/tests/data/version6.dgn")), six));
    const QString renamed = user.Path(QStringLiteral("photo.dgo"));
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(renamed, "PNG"));

    OpenBy(Way::kHandOver, renamed);
    EXPECT_TRUE(SaysItCannotOpen(renamed));
    EXPECT_EQ(Asked(30009), 0u);
    EXPECT_EQ(settings.CurrentFileName, mine);
    EXPECT_EQ(designer().ObjectCount(), 2);

    boxes.answers = {platform::IDCANCEL};
    OpenBy(Way::kHandOver, six);
    EXPECT_EQ(Asked(30009), 1u);
    EXPECT_EQ(settings.CurrentFileName, mine);
    EXPECT_EQ(designer().ObjectCount(), 2);
    EXPECT_TRUE(designer().Modified());

    boxes.answers = {platform::IDNO};
    OpenBy(Way::kHandOver, six);
    EXPECT_EQ(Asked(30009), 2u);
    ASSERT_EQ(designer().ObjectCount(), 2);
    EXPECT_EQ(designer().Object(0)->ObjectType(), otLabel);
    EXPECT_EQ(settings.CurrentFileName, six);

    // Two files handed over at once open one after the other.
    boxes.shown.clear();
    window->OpenHandedOverFile(mine);
    window->OpenHandedOverFile(six);
    ASSERT_TRUE(testsupport::WaitUntil([this] { return !window->HandedOverFilesWaiting(); }));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(settings.CurrentFileName, six);
    EXPECT_EQ(window->RecentDesigns().Files().front(), mine);
}

// A file handed over while a dialog is open waits until it is closed: the dialog may work on the
// open design.
TEST_F(FileCommands, AHandedOverFileWaitsForAnOpenDialog) {
    const QString mine = SavedDesign(QStringLiteral("mine.dgo"));
    ASSERT_TRUE(window->CloseDesign());
    QDialog dialog(window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    window->OpenHandedOverFile(mine);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(window->HandedOverFilesWaiting());
    EXPECT_EQ(window->State(), app::TCommandState::kNoDesign);
    dialog.close();
    ASSERT_TRUE(testsupport::WaitUntil([this] { return !window->HandedOverFilesWaiting(); }));
    EXPECT_EQ(settings.CurrentFileName, mine);
    EXPECT_EQ(designer().ObjectCount(), 1);
}

// A file handed over while the close question shows (it waits, as for any dialog) is not taken by a
// window that then closes: the later start that handed it over opens it in a program that stays.
// Answered 취소, the window stays and opens it.
TEST_F(FileCommands, AFileHandedOverWhileTheWindowClosesIsNotTakenByIt) {
    const QString later = SavedDesign(QStringLiteral("later.dgo"));
    const QString mine = SavedDesign(QStringLiteral("mine.dgo"));
    AddRect(30, 30, 5, 5);
    int taken = 0;
    window->OpenHandedOverFile(later, [&taken] { ++taken; });
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(testsupport::WaitUntil([this] { return !window->HandedOverFilesWaiting(); }));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(settings.CurrentFileName, later);

    OpenBy(Way::kDialog, mine);
    AddRect(30, 30, 5, 5);
    window->OpenHandedOverFile(later, [&taken] { ++taken; });
    boxes.answers = {platform::IDNO};
    EXPECT_TRUE(window->close());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(window->HandedOverFilesWaiting());
    EXPECT_EQ(settings.CurrentFileName, mine);
}

// A design only partly read from its file is never saved over that file unasked: its first save
// asks for a name, and the file changes only when the user picks it and says yes.
TEST_F(FileCommands, APartlyReadDesignIsFirstSavedUnderANewName) {
    const QString path = Version5Design(QStringLiteral("partly.dgm"), true);
    const QByteArray original = ReadAll(path);
    OpenBy(Way::kDialog, path);
    ASSERT_TRUE(designer().Modified());
    const std::size_t requests = files.Requests.size();

    // Ctrl+S shows the save dialog; cancelling it saves nothing.
    EXPECT_FALSE(window->FileSave());
    ASSERT_EQ(files.Requests.size(), requests + 1);
    EXPECT_EQ(files.Requests.back().Title, QStringLiteral("디자인 파일 저장"));
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_TRUE(designer().Modified());
    // "예" at close goes the same way; a cancelled dialog keeps the design open.
    boxes.answers = {platform::IDYES};
    EXPECT_FALSE(window->CloseDesign());
    EXPECT_EQ(files.Requests.size(), requests + 2);
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);

    const QString other = user.Path(QStringLiteral("converted.dgo"));
    files.Answers.push_back(other);
    ASSERT_TRUE(window->FileSave());
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_EQ(settings.CurrentFileName, other);
    EXPECT_TRUE(QFileInfo::exists(other));
    // From then on the design is whole in its own file, and Ctrl+S saves there.
    AddRect(30, 30, 5, 5);
    const QByteArray first = ReadAll(other);
    ASSERT_TRUE(window->FileSave());
    EXPECT_EQ(files.Requests.size(), requests + 3);
    EXPECT_NE(ReadAll(other), first);

    // Picking the original on purpose, and saying yes to replacing it, replaces it.
    OpenBy(Way::kDialog, path);
    files.Answers.push_back(path);
    boxes.answers = {platform::IDYES};
    ASSERT_TRUE(window->FileSave());
    EXPECT_EQ(Asked(30007), 1u);
    EXPECT_NE(ReadAll(path), original);
}

TEST_F(FileCommands, TheCommandLineFileOpensWhenTheWindowShows) {
    const QString path = SavedDesign(QStringLiteral("shown.dgo"));
    window.reset();
    settings = user.Settings();
    window = std::make_unique<app::TfrmMain>(settings, files);
    window->OpenOnShow = true;
    settings.CurrentFileName = path;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), testsupport::kPatienceMs));
    EXPECT_EQ(settings.CurrentFileName, path);
    EXPECT_EQ(designer().ObjectCount(), 1);
    EXPECT_EQ(window->State(), app::TCommandState::kDesignOpen);
}

TEST_F(FileCommands, ClosingTheWindowAsksAndCanBeRefused) {
    const QString path = SavedDesign(QStringLiteral("last.dgo"));
    AddRect(10, 10, 20, 10);
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    boxes.answers = {platform::IDNO};
    EXPECT_TRUE(window->close());
    // The recent lists were stored.
    app::TRecentFiles stored(QStringLiteral("DesignFiles"), 9);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.Files(), QStringList{path});
}

} // namespace

namespace {

TEST_F(FileCommands, WithoutTheLanguageIniTheTextsFallBack) {
    ASSERT_TRUE(QFile::remove(user.DataDir() + QStringLiteral("InfoORX_Kor.ini")));
    ApplySheet();
    EXPECT_EQ(settings.CurrentFileName, user.DesignDir() + QStringLiteral("제목 없음.dgo"));
    AddRect(10, 10, 20, 10);
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->CloseDesign());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("저장하시겠습니까?")));
    // The new-design name still leads to the name dialog.
    files.Answers.push_back(user.Path(QStringLiteral("named.dgo")));
    EXPECT_TRUE(window->FileSave());
    EXPECT_EQ(files.Requests.size(), 1u);
}

} // namespace

namespace {

TEST_F(FileCommands, ClipFilesCarrySelectedObjects) {
    ApplySheet();
    TVLGraphic* rect = AddRect(10, 12, 20, 10);
    designer().AddToSelection(rect);
    const QString clip = user.Path(QStringLiteral("part"));
    files.Answers.push_back(clip);
    ASSERT_TRUE(window->SaveClipFile());
    EXPECT_EQ(files.Requests.back().Title, QStringLiteral("클립파일 저장"));
    ASSERT_TRUE(QFileInfo::exists(clip + QStringLiteral(".clp")));
    files.Answers.push_back(clip + QStringLiteral(".clp"));
    ASSERT_TRUE(window->OpenClipFile());
    EXPECT_EQ(designer().ObjectCount(), 2);
    EXPECT_EQ(designer().Selection().size(), 1u);
    EXPECT_EQ(designer().Object(1)->ObjectTop() - designer().Sheet().Top(), 12.0L);
    // A file that is not a clip file changes nothing.
    ASSERT_TRUE(WriteAll(user.Path(QStringLiteral("bad.clp")), "nothing"));
    files.Answers.push_back(user.Path(QStringLiteral("bad.clp")));
    boxes.shown.clear();
    EXPECT_FALSE(window->OpenClipFile());
    EXPECT_EQ(designer().ObjectCount(), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(UiText("파일이 손상되었거나")))
        << boxes.shown[0].text.toStdString();
    // One larger than any design says so (sparse: no disk space taken), and so do a folder and a
    // missing file.
    const QString huge = user.Path(QStringLiteral("huge.clp"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(3) << 30));
    }
    ASSERT_TRUE(QDir().mkpath(user.Path(QStringLiteral("folder.clp"))));
    const struct {
        QString path;
        QString reason;
    } refused[] = {
        {huge, UiText("파일이 3221225472바이트로, 어떤 디자인 파일보다 큽니다")},
        {user.Path(QStringLiteral("folder.clp")), UiText("파일이 아니라 폴더입니다.")},
        {user.Path(QStringLiteral("gone.clp")), UiText("파일이 없습니다.")},
    };
    for (const auto& [path, reason] : refused) {
        SCOPED_TRACE(path.toStdString());
        boxes.shown.clear();
        files.Answers.push_back(path);
        EXPECT_FALSE(window->OpenClipFile());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(UiText("클립파일을 열 수 없습니다.\n") + path));
        EXPECT_TRUE(boxes.shown[0].text.contains(reason)) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(designer().ObjectCount(), 2);
    }

    // Groups nested as deep as the designer nests them open; one level more is refused plainly,
    // and a chain of 200,000 as well, without a crash.
    const auto chainClip = [this](int levels) {
        auto rect = designer().CreateObject(otRect);
        rect->SetObjectBounds(designer().Sheet().Left() + 5, designer().Sheet().Top() + 5, 4, 3);
        rect->GroupId = 1;
        files::TGroupRecord chain;
        for (int i = 1; i < levels; ++i) chain.push_back({i, i + 1});
        chain.push_back({levels, 0});
        const QString path = user.Path(QStringLiteral("chain %1.clp").arg(levels));
        EXPECT_TRUE(WriteAll(path, files::ObjectStreamBytes({{rect.get()}, {chain}}, {})));
        return path;
    };
    for (const int levels : {files::kMaxGroupNesting + 1, 200000}) {
        SCOPED_TRACE(levels);
        boxes.shown.clear();
        files.Answers.push_back(chainClip(levels));
        EXPECT_FALSE(window->OpenClipFile());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(UiText("클립파일을 열 수 없습니다.")));
        // Deeper than is taken, which is not damage.
        EXPECT_TRUE(boxes.shown[0].text.endsWith(
            UiText("그룹이 %1단계보다 깊게 겹쳐 있습니다. 그룹은 %1단계까지 열 수 있습니다.")
                .arg(files::kMaxGroupNesting)))
            << boxes.shown[0].text.toStdString();
        EXPECT_EQ(designer().ObjectCount(), 2);
    }
    files.Answers.push_back(chainClip(files::kMaxGroupNesting));
    ASSERT_TRUE(window->OpenClipFile());
    EXPECT_EQ(designer().ObjectCount(), 3);
    EXPECT_EQ(designer().Groups().Count(), files::kMaxGroupNesting);
}

} // namespace

namespace {

// A clip file that cannot be read (gone, a folder, a named pipe) is told apart from one that reads
// but is damaged; each names the file. A save onto a full or a read-only disk names the file and the
// cause. One box each time.
TEST_F(FileCommands, ClipFilesThatFailSayWhy) {
    ApplySheet();
    designer().AddToSelection(AddRect(10, 12, 20, 10));
    const QString pipe = user.Path(QStringLiteral("pipe.clp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const PipeWriter writer(pipe);
    const QString folder = user.Path(QStringLiteral("folder.clp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString damaged = user.Path(QStringLiteral("bad.clp"));
    ASSERT_TRUE(WriteAll(damaged, "nothing"));
    const std::pair<QString, QString> opens[] = {
        {user.Path(QStringLiteral("gone.clp")), UiText("파일이 없습니다.")},
        {folder, UiText("파일이 아니라 폴더입니다.")},
        {pipe, UiText("일반 파일이 아닙니다(이름 있는 파이프나 장치 같은 특수 파일).")},
        {damaged, UiText("파일이 손상되었거나 클립파일이 아닙니다.")},
    };
    for (const auto& [path, reason] : opens) {
        SCOPED_TRACE(path.toStdString());
        boxes.shown.clear();
        files.Answers.push_back(path);
        EXPECT_FALSE(window->OpenClipFile());
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString& text = boxes.shown[0].text;
        EXPECT_TRUE(text.startsWith(UiText("클립파일을 열 수 없습니다.\n") + path)) << text.toStdString();
        EXPECT_TRUE(text.contains(reason)) << text.toStdString();
    }
    EXPECT_EQ(designer().ObjectCount(), 1);
    for (const bool readOnly : {false, true}) {
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        ASSERT_TRUE(readOnly ? disk.RemountReadOnly() : disk.FillBlocks());
        const QString clip = QDir(disk.Path()).filePath(QStringLiteral("part.clp"));
        boxes.shown.clear();
        files.Answers.push_back(clip);
        EXPECT_FALSE(window->SaveClipFile());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  UiText("클립파일을 저장하지 못했습니다.\n다음 파일을 쓸 수 없습니다: %1\n%2")
                      .arg(clip, readOnly ? UiText("읽기 전용 디스크에는 쓸 수 없습니다.")
                                          : UiText("디스크 공간이 부족합니다.")));
        EXPECT_FALSE(QFileInfo::exists(clip));
    }
}

TEST(MainWindowFolders, AnUnusableTempFolderKeepsTheDesignersOwn) {
    TestUser user;
    setup::MainSettings s = user.Settings();
    s.CDTempDir.clear();
    app::TScriptedFileChooser files;
    app::TfrmMain window(s, files);
    EXPECT_TRUE(QDir::isAbsolutePath(window.Designer().TempFolder));
    EXPECT_TRUE(QFileInfo(window.Designer().TempFolder).isDir());
}

} // namespace

namespace {

// The objects a design file holds, read as the program reads it.
int ObjectsInFile(const QString& path) {
    TVLDesigner designer;
    app::TSheetNames names;
    return app::LoadDesignContainer(designer, path, names, [](std::uint16_t) { return true; }) ==
                   app::TContainerLoad::kLoaded
               ? designer.ObjectCount()
               : -1;
}

// Another program writes path: the bytes of a design with objects rectangles, written with
// the same size and time as the file had where same is set, so only the bytes tell.
void AnotherProgramWrites(const QString& path, int objects, bool sameSizeAndTime = false) {
    const QFileInfo before(path);
    TVLDesigner designer;
    app::TSheetNames names;
    ASSERT_EQ(app::LoadDesignContainer(designer, path, names, [](std::uint16_t) { return true; }),
              app::TContainerLoad::kLoaded);
    QByteArray bytes;
    if (sameSizeAndTime) {
        // The same design with one byte of the block changed: same size.
        bytes = ReadAll(path);
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    } else {
        while (designer.ObjectCount() < objects) {
            TVLGraphic* o = designer.AdoptObject(designer.CreateObject(otRect));
            o->SetObjectBounds(designer.Sheet().Left() + 50,
                               designer.Sheet().Top() + 5 * designer.ObjectCount(), 5, 3);
        }
        const QString other = path + QStringLiteral(".other");
        ASSERT_TRUE(app::SaveDesignContainer(designer, names, {}, other, QStringLiteral("7.0")));
        bytes = ReadAll(other);
        QFile::remove(other);
    }
    ASSERT_TRUE(WriteAll(path, bytes));
    if (sameSizeAndTime) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
        file.close();
        ASSERT_EQ(QFileInfo(path).size(), before.size());
        ASSERT_EQ(QFileInfo(path).lastModified(), before.lastModified());
    }
}

const QString& ChangedByAnotherProgram() {
    static const QString text = QStringLiteral("다른 프로그램이 이 디자인 파일을 바꾸었습니다.");
    return text;
}

// The open, modified design opened again from its own file, by every way in: 예 saves and the
// window goes on with what was saved, so the next Ctrl+S keeps it; 아니요 shows the file; Cancel
// keeps the edits.
TEST_F(FileCommands, ReopeningTheOpenModifiedDesignKeepsWhatWasSaved) {
    const QString path = SavedDesign(QStringLiteral("reopened.dgo"));
    for (const Way way : {Way::kDialog, Way::kRecent, Way::kHandOver, Way::kDrop}) {
        SCOPED_TRACE(NameOf(way));
        const int inFile = ObjectsInFile(path);
        AddRect(30, 30, 5, 5);
        boxes.shown.clear();
        boxes.answers = {platform::IDYES};
        OpenBy(way, path);
        EXPECT_EQ(Asked(30009), 1u);
        EXPECT_EQ(ObjectsInFile(path), inFile + 1);
        EXPECT_EQ(designer().ObjectCount(), inFile + 1);
        EXPECT_FALSE(designer().Modified());
        EXPECT_EQ(settings.CurrentFileName, path);
        // One change more, and Ctrl+S keeps both.
        AddRect(40, 40, 5, 5);
        ASSERT_TRUE(window->FileSave());
        EXPECT_EQ(ObjectsInFile(path), inFile + 2);
        EXPECT_EQ(Asked(30009), 1u);
        EXPECT_EQ(boxes.shown.size(), 1u);

        // 아니요 drops the edits and shows the file.
        AddRect(50, 50, 5, 5);
        boxes.answers = {platform::IDNO};
        OpenBy(way, path);
        EXPECT_EQ(designer().ObjectCount(), inFile + 2);
        EXPECT_EQ(ObjectsInFile(path), inFile + 2);
        EXPECT_FALSE(designer().Modified());
        // Cancel keeps them.
        AddRect(50, 50, 5, 5);
        boxes.answers = {platform::IDCANCEL};
        OpenBy(way, path);
        EXPECT_EQ(designer().ObjectCount(), inFile + 3);
        EXPECT_TRUE(designer().Modified());
        EXPECT_EQ(ObjectsInFile(path), inFile + 2);
        boxes.answers = {platform::IDNO};
        OpenBy(way, path);
        EXPECT_EQ(designer().ObjectCount(), inFile + 2);
    }
}

// The open design's own file, unchanged and with nothing unsaved, only brings the window up: no
// question, the objects on the surface are the same ones. Once another program has changed the
// file, opening it shows the new file.
TEST_F(FileCommands, ReopeningTheOpenUnmodifiedDesignOnlyRaisesTheWindow) {
    const QString path = SavedDesign(QStringLiteral("same.dgo"));
    const TVLGraphic* shown = designer().Object(0);
    for (const Way way : {Way::kDialog, Way::kRecent, Way::kHandOver, Way::kDrop}) {
        SCOPED_TRACE(NameOf(way));
        boxes.shown.clear();
        OpenBy(way, path);
        EXPECT_TRUE(boxes.shown.empty());
        ASSERT_EQ(designer().ObjectCount(), 1);
        EXPECT_EQ(designer().Object(0), shown);
        EXPECT_FALSE(designer().Modified());
    }
    ASSERT_NO_FATAL_FAILURE(AnotherProgramWrites(path, 3));
    OpenBy(Way::kRecent, path);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(designer().ObjectCount(), 3);
    EXPECT_FALSE(designer().Modified());
}

// Every writer of the open design looks at its file first: a file another program wrote since
// this one read or saved it (also one of the same size and time) is replaced only after a question
// that says so, whose default keeps the other program's file; 아니요 leads to the save dialog. A
// file nobody else changed is saved without a word.
TEST_F(FileCommands, ASaveOverAFileAnotherProgramChangedAsksFirst) {
    const QString path = SavedDesign(QStringLiteral("shared.dgo"));
    const QString other = user.Path(QStringLiteral("other.dgo"));
    ASSERT_TRUE(QFile::copy(path, other));
    const struct {
        const char* name;
        bool asksToSaveFirst; // 30009 comes before
        QString chosen;       // the save or open dialog's answer
        std::function<bool(app::TfrmMain&)> run;
    } writers[] = {
        {"Ctrl+S", false, {}, [](app::TfrmMain& w) { return w.FileSave(); }},
        {"Save As onto its own file", false, path, [](app::TfrmMain& w) { return w.FileSaveAs(); }},
        {"the save at close", true, {}, [](app::TfrmMain& w) { return w.CloseDesign(); }},
        {"the save before an open", true, other, [](app::TfrmMain& w) { return w.OpenDesign(); }},
    };
    for (const auto& writer : writers) {
        for (const bool sameSizeAndTime : {false, true}) {
            SCOPED_TRACE(std::string(writer.name) + (sameSizeAndTime ? ", same size and time" : ""));
            if (settings.CurrentFileName != path) {
                files.Answers = {path};
                ASSERT_TRUE(window->OpenDesign());
            }
            AddRect(30, 30, 5, 5);
            const int mine = designer().ObjectCount();
            ASSERT_NO_FATAL_FAILURE(AnotherProgramWrites(path, mine + 3, sameSizeAndTime));
            const QByteArray theirs = ReadAll(path);
            const auto answer = [&](std::deque<int> last) {
                if (writer.asksToSaveFirst) last.push_front(platform::IDYES);
                boxes.answers = last;
                boxes.shown.clear();
                files.Answers.clear();
                if (!writer.chosen.isEmpty()) files.Answers.push_back(writer.chosen);
            };
            // Enter keeps their file; the save dialog that follows is cancelled.
            answer({});
            files.Answers.push_back(QString());
            EXPECT_FALSE(writer.run(*window));
            const auto asked = std::find_if(boxes.shown.begin(), boxes.shown.end(), [](const auto& b) {
                return b.text.startsWith(ChangedByAnotherProgram());
            });
            ASSERT_NE(asked, boxes.shown.end());
            EXPECT_TRUE(asked->text.contains(path));
            EXPECT_TRUE(asked->flags & platform::MB_DEFBUTTON2);
            EXPECT_EQ(Asked(30007), 0u);
            EXPECT_TRUE(files.Answers.empty()); // the save dialog was shown
            if (writer.chosen != path) {
                EXPECT_EQ(files.Requests.back().FileName, user.Path(QStringLiteral("shared (2).dgo")));
            }
            EXPECT_EQ(ReadAll(path), theirs);
            EXPECT_TRUE(designer().Modified());
            EXPECT_EQ(settings.CurrentFileName, path);
            // 예 replaces it.
            answer({platform::IDYES});
            EXPECT_TRUE(writer.run(*window));
            EXPECT_EQ(ObjectsInFile(path), mine);
        }
    }
    // Nobody else wrote it: Ctrl+S asks nothing.
    files.Answers = {path};
    ASSERT_TRUE(window->OpenDesign());
    AddRect(30, 30, 5, 5);
    boxes.shown.clear();
    ASSERT_TRUE(window->FileSave());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ObjectsInFile(path), designer().ObjectCount());
}

// A design that must not go back to the file it came from is offered a name no file has, and a
// save onto any existing file but its own asks first, with 아니요 the default where the user did
// not pick that file.
TEST_F(FileCommands, ADesignThatMustGetANewNameIsOfferedAFreeOne) {
    // A partly read design and two Enters: the save dialog's name, then nothing more to answer.
    const QString partly = Version5Design(QStringLiteral("partly.dgo"), true);
    const QByteArray original = ReadAll(partly);
    OpenBy(Way::kDialog, partly);
    ASSERT_TRUE(designer().Modified());
    boxes.shown.clear();
    files.Answers = {app::TScriptedFileChooser::kEnter};
    ASSERT_TRUE(window->FileSave());
    const QString converted = user.Path(QStringLiteral("partly (2).dgo"));
    EXPECT_EQ(files.Requests.back().FileName, converted);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadAll(partly), original);
    EXPECT_EQ(settings.CurrentFileName, converted);
    EXPECT_EQ(ObjectsInFile(converted), 2);
    // Typing the original's name on purpose asks, and Enter there keeps the original.
    OpenBy(Way::kDialog, partly);
    files.Answers = {partly, QString()};
    boxes.shown.clear();
    EXPECT_FALSE(window->FileSave());
    ASSERT_EQ(Asked(30007), 1u);
    EXPECT_TRUE(boxes.shown.back().flags & platform::MB_DEFBUTTON2);
    EXPECT_EQ(ReadAll(partly), original);

    // A dropped ".dgn" whose ".dgo" name is another design's file takes a free name.
    boxes.answers = {platform::IDNO};
    ASSERT_TRUE(window->CloseDesign());
    const QString mine = SavedDesign(QStringLiteral("drop.dgo"));
    const QByteArray theirs = ReadAll(mine);
    const QString dgn = Version5Design(QStringLiteral("drop.dgn"));
    window->OpenDroppedFile(dgn);
    EXPECT_EQ(settings.CurrentFileName, user.Path(QStringLiteral("drop (2).dgo")));
    // Another file comes to lie on that name before the save: Ctrl+S asks, Enter keeps it and
    // the save dialog offers a free name.
    ASSERT_TRUE(QFile::copy(mine, user.Path(QStringLiteral("drop (2).dgo"))));
    boxes.shown.clear();
    files.Answers = {app::TScriptedFileChooser::kEnter};
    ASSERT_TRUE(window->FileSave());
    ASSERT_EQ(Asked(30007), 1u);
    EXPECT_TRUE(boxes.shown.front().flags & platform::MB_DEFBUTTON2);
    EXPECT_EQ(ReadAll(user.Path(QStringLiteral("drop (2).dgo"))), theirs);
    EXPECT_EQ(settings.CurrentFileName, user.Path(QStringLiteral("drop (3).dgo")));
    EXPECT_EQ(ReadAll(mine), theirs);

    // A design of its own file saves there silently, Ctrl+S after Ctrl+S.
    AddRect(30, 30, 5, 5);
    boxes.shown.clear();
    ASSERT_TRUE(window->FileSave());
    AddRect(40, 30, 5, 5);
    ASSERT_TRUE(window->FileSave());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ObjectsInFile(settings.CurrentFileName), designer().ObjectCount());
}

// A recent design that is not there says so, with the likely reason, and leaves the list only
// when the user says so.
TEST_F(FileCommands, ARecentDesignThatIsGoneAsksToLeaveTheList) {
    const QString folder = user.Path(QStringLiteral("drive"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString moved = SavedDesign(QStringLiteral("moved.dgo"));
    files.Answers = {folder + QStringLiteral("/unmounted.dgo")};
    ASSERT_TRUE(window->FileSaveAs());
    const QString unmounted = settings.CurrentFileName;
    ASSERT_TRUE(window->CloseDesign());
    ASSERT_TRUE(QFile::remove(moved));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const struct {
        QString path;
        QString reason;
    } cases[] = {{moved, QStringLiteral("파일이 옮겨졌거나 지워졌습니다.")},
                 {unmounted, QStringLiteral("드라이브가 연결되지 않았거나")}};
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(window->RecentDesigns().Files().contains(path));
        boxes.shown.clear();
        boxes.answers = {platform::IDNO};
        EXPECT_FALSE(window->OpenRecentDesign(path));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("최근 작업 파일이 없습니다.")));
        EXPECT_TRUE(boxes.shown[0].text.contains(path));
        EXPECT_TRUE(boxes.shown[0].text.contains(reason));
        EXPECT_TRUE(window->RecentDesigns().Files().contains(path));
        boxes.answers = {platform::IDYES};
        EXPECT_FALSE(window->OpenRecentDesign(path));
        EXPECT_FALSE(window->RecentDesigns().Files().contains(path));
        EXPECT_EQ(window->State(), app::TCommandState::kNoDesign);
    }
    EXPECT_TRUE(window->RecentDesigns().Files().isEmpty());
    EXPECT_TRUE(window->RecentMenu()->actions().isEmpty());
}

} // namespace

namespace {

// Every save onto an existing file the design does not come from asks first, naming the file,
// with 아니요 the default: Enter keeps the file byte for byte and shows the save dialog again; 예
// replaces it. A save onto the design's own file asks nothing.
TEST_F(FileCommands, EverySaveOntoAnotherFileAsksNamingItAndEnterKeepsIt) {
    const QString victim = SavedDesign(QStringLiteral("victim.dgo"));
    const QString clip = user.Path(QStringLiteral("old.clp"));
    ASSERT_TRUE(WriteAll(clip, "clip bytes"));
    const QString mine = user.Path(QStringLiteral("mine.dgo"));
    AddRect(40, 20, 5, 5);
    ASSERT_TRUE(SaveAs(mine));
    const struct {
        const char* name;
        QString target;
        std::function<bool(app::TfrmMain&)> run;
    } writers[] = {
        {"Save As onto another design", victim, [](app::TfrmMain& w) { return w.FileSaveAs(); }},
        {"clip save onto a design", victim,
         [this](app::TfrmMain& w) {
             designer().SelectAll();
             return w.SaveClipFile();
         }},
        {"clip save onto a clip file", clip,
         [this](app::TfrmMain& w) {
             designer().SelectAll();
             return w.SaveClipFile();
         }},
        {"clip save typed without its extension", clip,
         [this](app::TfrmMain& w) {
             designer().SelectAll();
             files.Answers.front().chop(4);
             return w.SaveClipFile();
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        AddRect(30, 30, 5, 5);
        const QByteArray before = ReadAll(writer.target);
        // Enter on the question, then the dialog shown again is cancelled.
        boxes.shown.clear();
        boxes.answers.clear();
        files.Requests.clear();
        files.Answers = {writer.target, QString()};
        EXPECT_FALSE(writer.run(*window));
        ASSERT_EQ(boxes.shown.size(), 1u);
        const auto& asked = boxes.shown[0];
        EXPECT_TRUE(asked.text.contains(writer.target)) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains(app::MsgText(30007)));
        EXPECT_EQ(platform::boxLayout(asked.flags).buttons,
                  (std::vector<int>{platform::IDYES, platform::IDNO}));
        EXPECT_EQ(platform::boxLayout(asked.flags).defaultButton, platform::IDNO);
        EXPECT_EQ(files.Requests.size(), 2u);
        EXPECT_EQ(ReadAll(writer.target), before);
        EXPECT_EQ(settings.CurrentFileName, mine);
        // 예 replaces it.
        boxes.answers = {platform::IDYES};
        files.Answers = {writer.target};
        EXPECT_TRUE(writer.run(*window));
        EXPECT_NE(ReadAll(writer.target), before);
        // Back to the design's own file for the next writer.
        if (settings.CurrentFileName != mine) {
            boxes.answers = {platform::IDYES};
            ASSERT_TRUE(SaveAs(mine));
        }
    }

    // The design's own file: Save As and Ctrl+S ask nothing, and the change is written.
    AddRect(50, 30, 5, 5);
    boxes.shown.clear();
    files.Answers = {mine};
    ASSERT_TRUE(window->FileSaveAs());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ObjectsInFile(mine), designer().ObjectCount());
    AddRect(60, 30, 5, 5);
    ASSERT_TRUE(window->FileSave());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ObjectsInFile(mine), designer().ObjectCount());
}

} // namespace

namespace {

// A design reached by another name of its file (a symbolic link, a path through a linked folder)
// is the same file: reopened with an unsaved edit, 예 saves it and the window shows
// the saved design, and the next Ctrl+S writes without a word.
// The open, modified design reopened through a hard link to its file, 예 to saving: the save writes
// a new file under the design's name, and the window keeps what was just saved under that name
// instead of the link's content from before the save. Both ways round, by every way in.
TEST_F(FileCommands, ReopeningTheModifiedDesignThroughAHardLinkShowsWhatWasSaved) {
    const QString real = SavedDesign(QStringLiteral("a.dgo"));
    const QString hard = user.Path(QStringLiteral("h.dgo"));
    for (const bool byLink : {false, true})
        for (const Way way : {Way::kDialog, Way::kRecent, Way::kHandOver, Way::kDrop}) {
            SCOPED_TRACE(std::string(byLink ? "opened by the link" : "opened by its name") + ", " +
                         NameOf(way));
            QFile::remove(hard);
            ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard).constData()), 0);
            const QString opened = byLink ? hard : real;
            const QString reopened = byLink ? real : hard;
            // Each round opens the design anew by its first name.
            boxes.answers = {platform::IDNO};
            ASSERT_TRUE(window->CloseDesign());
            boxes.answers.clear();
            OpenBy(Way::kDialog, opened);
            ASSERT_EQ(settings.CurrentFileName, opened);
            AddRect(30, 30, 5, 5);
            const int edited = designer().ObjectCount();
            boxes.shown.clear();
            boxes.answers = {platform::IDYES};
            OpenBy(way, reopened);
            EXPECT_EQ(Asked(30009), 1u);
            EXPECT_EQ(designer().ObjectCount(), edited);
            EXPECT_FALSE(designer().Modified());
            EXPECT_EQ(ObjectsInFile(opened), edited);
            EXPECT_EQ(settings.CurrentFileName, opened);
            EXPECT_TRUE(window->windowTitle().contains(QFileInfo(opened).fileName()));
            // Ctrl+S goes on with the saved file, asking nothing.
            AddRect(40, 30, 5, 5);
            boxes.shown.clear();
            ASSERT_TRUE(window->FileSave());
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(ObjectsInFile(opened), edited + 1);
            if (opened == hard) {
                // The next round starts from the real name again.
                ASSERT_TRUE(QFile::remove(real));
                ASSERT_TRUE(QFile::copy(hard, real));
            }
        }
}

TEST_F(FileCommands, ADesignReopenedByAnotherNameOfItsFileIsTheSameFile) {
    const QString real = SavedDesign(QStringLiteral("real.dgo"));
    QDir().mkpath(user.Path(QStringLiteral("folder")));
    const QString link = user.Path(QStringLiteral("link.dgo"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(QFile::link(user.Path(QString()), user.Path(QStringLiteral("folder/up"))));
    const QString through = user.Path(QStringLiteral("folder/up/real.dgo"));
    const struct {
        const char* name;
        QString opened, reopened;
    } names[] = {
        {"by a link, again by its real name", link, real},
        {"by its real name, again by a link", real, link},
        {"through a linked folder, again by a link", through, link},
    };
    for (const auto& n : names)
        for (const Way way : {Way::kDialog, Way::kRecent, Way::kHandOver}) {
            SCOPED_TRACE(std::string(n.name) + ", " + NameOf(way));
            boxes.answers.clear();
            OpenBy(Way::kDialog, n.opened);
            AddRect(30, 30, 5, 5);
            const int edited = designer().ObjectCount();
            boxes.shown.clear();
            boxes.answers = {platform::IDYES}; // save the edit first
            OpenBy(way, n.reopened);
            EXPECT_EQ(Asked(30009), 1u);
            EXPECT_EQ(designer().ObjectCount(), edited);
            EXPECT_FALSE(designer().Modified());
            EXPECT_EQ(ObjectsInFile(real), edited);
            // Nothing changed it since: Ctrl+S asks nothing.
            AddRect(40, 30, 5, 5);
            boxes.shown.clear();
            ASSERT_TRUE(window->FileSave());
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(ObjectsInFile(real), edited + 1);
            // Unchanged, opened again by the other name: nothing is read, nothing asked.
            boxes.shown.clear();
            OpenBy(way, n.opened);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(designer().ObjectCount(), edited + 1);
        }
    // Save As onto another name of its own file asks nothing either.
    AddRect(50, 30, 5, 5);
    boxes.shown.clear();
    files.Answers = {link};
    ASSERT_TRUE(window->FileSaveAs());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ObjectsInFile(real), designer().ObjectCount());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A design is never saved under a name of the program's own files in Temp, which it writes over and
// empties: the save says why in Korean and asks for another name. Any other name there is kept.
TEST_F(FileCommands, ADesignIsNotSavedUnderANameOfTheProgramsTempFiles) {
    ApplySheet();
    AddRect(10, 10, 20, 10);
    const QString other = user.TempDir() + QStringLiteral("kept.dgo");
    for (const char* name : {"$.dgo", "01_001.$$$", ".oravix-owner.lock"}) {
        SCOPED_TRACE(name);
        const QString refused = user.TempDir() + QString::fromLatin1(name);
        const bool existed = QFileInfo::exists(refused);
        boxes.shown.clear();
        files.Answers = {refused, other};
        ASSERT_TRUE(window->FileSaveAs());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(
            common::UiText("프로그램이 Temp 폴더에서 쓰는 파일의 이름이라 디자인을 저장할 수 없습니다.")))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(refused));
        EXPECT_EQ(QFileInfo::exists(refused), existed);
        EXPECT_EQ(settings.CurrentFileName, other);
        EXPECT_EQ(ObjectsInFile(other), 1);
        QFile::remove(other);
    }
    // The same names elsewhere are the user's to take.
    files.Answers = {user.Path(QStringLiteral("$.dgo"))};
    ASSERT_TRUE(window->FileSaveAs());
    EXPECT_EQ(ObjectsInFile(user.Path(QStringLiteral("$.dgo"))), 1);
}

} // namespace

namespace {

QByteArray PngOf(Qt::GlobalColor colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

// A picture changed in its properties dialog changes the design: Save is offered, saves it, and
// the close asks; a dialog that changed nothing leaves the design as saved.
TEST_F(FileCommands, APictureChangedInItsDialogIsAChangeTheCloseAsksAbout) {
    ApplySheet();
    TVLGraphic* picture = designer().AddPictureObject(*TVLPicture::FromData(PngOf(Qt::blue)), otImage);
    ASSERT_NE(picture, nullptr);
    const QString path = user.Path(QStringLiteral("picture.dgo"));
    ASSERT_TRUE(SaveAs(path));
    const QByteArray saved = ReadAll(path);
    ASSERT_FALSE(designer().Modified());

    bool change = false;
    objects::RegisterPropertyDialog(otImage, [&](TVLGraphic& o) {
        if (change) static_cast<TVLImage&>(o).SetPicture(*TVLPicture::FromData(PngOf(Qt::red)));
        return true;
    });
    designer().ClearSelection();
    designer().AddToSelection(picture);
    app::OpenSelectionProperties(designer());
    EXPECT_FALSE(designer().Modified());

    change = true;
    app::OpenSelectionProperties(designer());
    objects::RegisterPropertyDialog(otImage, {});
    EXPECT_TRUE(designer().Modified());
    EXPECT_TRUE(window->Command(QStringLiteral("mmSave"))->isEnabled());
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->CloseDesign());
    EXPECT_EQ(Asked(30009), 1u);
    EXPECT_TRUE(window->FileSave());
    EXPECT_NE(ReadAll(path), saved);
    EXPECT_FALSE(designer().Modified());
    EXPECT_TRUE(window->CloseDesign());
    EXPECT_EQ(Asked(30009), 1u);
}
