// The folder listing as text from tree rows, the tree's order, and the chooser's tree on a real
// folder: filling, checking to eight levels, sorting by a header section, links not followed.
#include "dialogs/dialogframe.h"
#include "dialogs/folderchooser.h"
#include "dialogs/folderlisting.h"
#include "objects/dataobjects.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

using namespace dialogs;

namespace {

// Builds n spaces, used for the padding in the expected listing lines.
QString Sp(int n) {
    return QString(n, QLatin1Char(' '));
}

// Level 0 and levels past 9 give an empty indent. A level n from 1 to 9 gives two spaces, n-1
// continuation pieces and one branch piece.
TEST(FolderListing, Indents) {
    const std::pair<int, QString> cases[] = {
        {0, QString()},
        {1, QStringLiteral("  ┣ ")},
        {2, QStringLiteral("  ┃  ┣ ")},
        {9, QStringLiteral("  ") + QStringLiteral("┃  ").repeated(8) + QStringLiteral("┣ ")},
        {10, QString()},
    };
    for (const auto& [level, indent] : cases) EXPECT_EQ(ListingIndent(level), indent) << level;
}

// Each item holds a tree level, its column texts and whether it is checked. The unchecked file is
// expected to be left out of the listing.
TEST(FolderListing, LinesOfTheCheckedRows) {
    const std::vector<TListingItem> items = {
        {0, {QStringLiteral("/")}, true},
        {1,
         {QStringLiteral("/home/문서"), QStringLiteral("0"), QStringLiteral("26. 1. 2."),
          QStringLiteral("오전 9:00:00")},
         true},
        {1,
         {QStringLiteral("/home/skip.txt"), QStringLiteral("5"), QStringLiteral("d"), QStringLiteral("t")},
         false},
        {2,
         {QStringLiteral("/home/문서/a.txt"), QStringLiteral("1234"), QStringLiteral("26. 1. 3."),
          QStringLiteral("10:00:00")},
         true},
    };
    // No column box: names padded to 25 code-page bytes and three empty columns.
    const QStringList plain = BuildFolderListing(items, {});
    // The listing starts with an empty line. Each name is padded to 25 code-page bytes: "/" plus
    // 24 spaces, 문서 (4 bytes) plus 21, a.txt plus 20. The 39 trailing spaces stand for the three
    // empty columns, 1+10+1+10+1+16.
    const QStringList expectedPlain = {
        QString(),
        QStringLiteral(" ┣ /") + Sp(24) + Sp(1 + 10 + 1 + 10 + 1 + 16),
        QStringLiteral(" ┃   ┣ 문서") + Sp(21) + Sp(39),
        QStringLiteral(" ┃   ┃  ┣ a.txt") + Sp(20) + Sp(39),
    };
    EXPECT_EQ(plain, expectedPlain);

    // With all three columns, the size is right-aligned in 10 places after a separator (7 spaces
    // and 1234). The date is likewise padded to 10 after a separator. The time fills 16 after a
    // separator: 8 characters plus 8 spaces.
    const QStringList all = BuildFolderListing(items, {true, true, true});
    EXPECT_EQ(all.value(3), QStringLiteral(" ┃   ┃  ┣ a.txt") + Sp(20) +
                                QStringLiteral("       1234  26. 1. 3. 10:00:00") + Sp(8));
    // A root has one column text: its path is not cut and has no size.
    EXPECT_EQ(all.value(1).left(5), QStringLiteral(" ┣ / "));
    // A lone unchecked root gives an empty list, without even the leading empty line.
    EXPECT_TRUE(BuildFolderListing({{0, {QStringLiteral("/")}, false}}, {}).isEmpty());
}

// Columns 0 to 4 are tried. The folder sorts before the file in every column, even though its
// name, size and date would place it after.
TEST(FolderListing, Order) {
    const QDateTime early(QDate(2020, 1, 1), QTime(9, 0));
    const QDateTime late(QDate(2021, 1, 1), QTime(8, 0));
    const TSortKey folder{true, QStringLiteral("/z"), QStringLiteral("z"), 0, late};
    const TSortKey small{false, QStringLiteral("/B"), QStringLiteral("B"), 10, late};
    const TSortKey large{false, QStringLiteral("/a"), QStringLiteral("a"), 999, early};
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(SortsBefore(folder, small, column)) << column;
        EXPECT_FALSE(SortsBefore(small, folder, column)) << column;
    }
    EXPECT_TRUE(SortsBefore(large, small, 1)); // names without regard to case
    EXPECT_TRUE(SortsBefore(small, large, 2)); // by size
    EXPECT_TRUE(SortsBefore(large, small, 3)); // by date
    EXPECT_TRUE(SortsBefore(small, large, 4)); // by time of day
}

// Searches only the children already loaded under item, by name column. It returns null if there
// is no match.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* item, const QString& name) {
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(kColumnName) == name) return item->child(i);
    return nullptr;
}

class ChooserFixture : public ::testing::Test {
protected:
    // Builds ten nested folders d1..d10, each holding f.txt of i bytes, plus big.txt of 5000 bytes
    // and "A tiny.txt" of one byte at the top.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir root(dir.path());
        // Ten levels of folders d1/d2/.../d10, each with a file.
        QString path = dir.path();
        for (int i = 1; i <= 10; ++i) {
            path += QStringLiteral("/d%1").arg(i);
            ASSERT_TRUE(QDir().mkpath(path));
            QFile f(path + QStringLiteral("/f.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(i, 'x'));
        }
        QFile big(dir.filePath(QStringLiteral("big.txt")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(5000, 'x'));
        big.close();
        QFile tiny(dir.filePath(QStringLiteral("A tiny.txt")));
        ASSERT_TRUE(tiny.open(QIODevice::WriteOnly));
        tiny.write("x");
        tiny.close();
        // A symbolic link back to the temporary folder itself. Following it would nest the tree
        // without end.
        ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("loop"))));
    }
    QTemporaryDir dir;
};

TEST_F(ChooserFixture, ChecksReachEightLevelsAndTheListingFollows) {
    TfrmDF chooser(nullptr, {dir.path()});
    QTreeWidgetItem* root = chooser.Tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    root->setExpanded(true);
    // Folders first, then files by name.
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(root->child(0)->text(kColumnName), QStringLiteral("d1"));
    EXPECT_EQ(root->child(1)->text(kColumnName), QStringLiteral("A tiny.txt"));
    // A link is listed but never followed.
    QTreeWidgetItem* loop = ChildNamed(root, QStringLiteral("loop"));
    ASSERT_NE(loop, nullptr);
    // Without ShowIndicator the link offers no expansion, so its target is never read.
    EXPECT_NE(loop->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // levels[i] holds folder d(i), and levels[0] is the root. Each one is expanded so that the
    // next folder's item exists to be found.
    std::vector<QTreeWidgetItem*> levels = {root};
    for (int i = 1; i <= 10; ++i) {
        QTreeWidgetItem* next = ChildNamed(levels.back(), QStringLiteral("d%1").arg(i));
        ASSERT_NE(next, nullptr) << i;
        next->setExpanded(true);
        levels.push_back(next);
    }
    // Checking the root is expected to reach d8 (levels[8]) but not d9, eight folder levels below
    // the root.
    root->setCheckState(kColumnName, Qt::Checked);
    EXPECT_EQ(levels[8]->checkState(kColumnName), Qt::Checked);
    EXPECT_EQ(levels[9]->checkState(kColumnName), Qt::Unchecked);

    // Moving to the listing page enables Exit and disables Next. btnPreClick later reverses this.
    chooser.btnNextClick();
    EXPECT_TRUE(chooser.ExitBtn->isEnabled());
    EXPECT_FALSE(chooser.btnNext->isEnabled());
    objects::TChooserResult result;
    chooser.ReadResultTo(result);
    ASSERT_GT(result.Lines.size(), 2);
    EXPECT_EQ(result.Lines[0], QString());
    EXPECT_TRUE(result.Lines[1].startsWith(QStringLiteral(" ┣ ") + dir.path()))
        << result.Lines[1].toStdString();
    EXPECT_TRUE(result.Lines[2].startsWith(QStringLiteral(" ┃   ┣ d1 "))) << result.Lines[2].toStdString();

    chooser.btnPreClick();
    EXPECT_FALSE(chooser.ExitBtn->isEnabled());
    // Collapsing empties the folder; expanding a checked one checks its folders again.
    levels[1]->setExpanded(false);
    EXPECT_EQ(levels[1]->childCount(), 0);
    levels[1]->setExpanded(true);
    EXPECT_EQ(ChildNamed(levels[1], QStringLiteral("d2"))->checkState(kColumnName), Qt::Checked);
    EXPECT_EQ(ChildNamed(levels[1], QStringLiteral("f.txt"))->checkState(kColumnName), Qt::Unchecked);
}

TEST_F(ChooserFixture, HeaderSortsByItsColumn) {
    TfrmDF chooser(nullptr, {dir.path()});
    QTreeWidgetItem* root = chooser.Tree->topLevelItem(0);
    root->setExpanded(true);
    // Sorting by size keeps the folder first and orders the link as size zero. A second click on
    // the same section reverses the order, putting big.txt first.
    chooser.TreeHeaderColumnClick(kColumnSize);
    // Folders stay first; the files go by size, small to large (the link counts as empty).
    EXPECT_EQ(root->child(0)->text(kColumnName), QStringLiteral("d1"));
    EXPECT_EQ(root->child(1)->text(kColumnName), QStringLiteral("loop"));
    EXPECT_EQ(root->child(2)->text(kColumnName), QStringLiteral("A tiny.txt"));
    EXPECT_EQ(root->child(3)->text(kColumnName), QStringLiteral("big.txt"));
    chooser.TreeHeaderColumnClick(kColumnSize);
    EXPECT_EQ(root->child(0)->text(kColumnName), QStringLiteral("big.txt"));
}

TEST(FolderChooser, TheFontDialogsChoiceGoesWithTheResult) {
    QTemporaryDir dir;
    TfrmDF chooser(nullptr, {dir.path()});
    ScopedDialogAnswers answers;
    std::optional<QFont> answer;
    // The answer is captured by reference, so assigning to it changes what the next font dialog
    // returns.
    answers.Font([&answer](const QFont&, QWidget*) { return answer; });
    objects::TChooserResult result;
    chooser.btnFontClick(); // cancelled: the chooser's own font stays
    chooser.ReadResultTo(result);
    EXPECT_EQ(result.Font.name, QStringLiteral("굴림체"));
    EXPECT_EQ(result.Font.size(), 12);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPointSize(9);
    mono.setBold(true);
    // A chosen font is expected to go into the result's face, size and style, and onto the listing
    // text box.
    answer = mono;
    chooser.btnFontClick();
    chooser.ReadResultTo(result);
    EXPECT_EQ(result.Font.name, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(result.Font.size(), 9);
    EXPECT_EQ(result.Font.style, platform::fsBold);
    EXPECT_EQ(chooser.memTree->font().family(), QStringLiteral("Liberation Mono"));
}

// Nothing is ever deleted from the tree: the Delete key only says so.
TEST_F(ChooserFixture, DeleteChangesNothing) {
    // Records message boxes instead of showing them, so the text and title can be checked.
    platform::ScopedRecordingBoxes boxes;
    TfrmDF chooser(nullptr, {dir.path()});
    // The chooser is shown so that the key click is delivered to the tree.
    chooser.show();
    QTreeWidgetItem* root = chooser.Tree->topLevelItem(0);
    root->setExpanded(true);
    const int children = root->childCount();
    // child(1) is a file, "A tiny.txt", in the default order.
    chooser.Tree->setCurrentItem(root->child(1));
    QTest::keyClick(chooser.Tree, Qt::Key_Delete);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("Sorry, but deleting a file is not implemented"));
    EXPECT_EQ(boxes.boxes.shown[0].title, QStringLiteral("ElPack Demo"));
    EXPECT_EQ(root->childCount(), children);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("big.txt"))));
}

TEST(FolderChooser, AnEmptyOrUnreadableFolderCannotExpandAndTheUnreadableOneSaysWhy) {
    platform::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QString notFolder = dir.filePath(QStringLiteral("file"));
    // Three roots are given: an empty folder, a path that does not exist, and a plain file.
    TfrmDF chooser(nullptr, {empty, missing, notFolder});
    const struct {
        QString path;
        QString said; // nothing for the empty folder
    } cases[] = {
        {empty, QString()},
        {missing, QStringLiteral("다음 폴더를 읽을 수 없습니다: %1\n파일이나 폴더가 없습니다.").arg(missing)},
        {notFolder,
         QStringLiteral("다음 폴더를 읽을 수 없습니다: %1\n파일이나 폴더가 없습니다.").arg(notFolder)},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].path.toStdString());
        // Cleared on each pass, so the count belongs to this root alone.
        boxes.boxes.shown.clear();
        QTreeWidgetItem* item = chooser.Tree->topLevelItem(i);
        item->setExpanded(true);
        EXPECT_EQ(item->childCount(), 0);
        EXPECT_EQ(item->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
        // The missing path and the plain file are expected to give the same message, naming the
        // path. The empty folder is expected to give none.
        if (cases[i].said.isEmpty()) {
            EXPECT_TRUE(boxes.boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.boxes.shown[0].text, cases[i].said);
        }
    }
}

// Files a0000.txt, a0001.txt, ... in folder.
void MakeFiles(const QString& folder, int count) {
    // Names are zero-padded to five digits, so their name order matches their creation order. Each
    // file is created empty on open and closed when its QFile goes out of scope.
    for (int i = 0; i < count; ++i) {
        QFile file(QStringLiteral("%1/a%2.txt").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << i;
    }
}

// There are eight entries: seven files and sub. A limit of 8 or 9 returns all eight without Cut. A
// limit of 5 returns five and sets Cut, so Cut is set only when entries remain past the limit.
TEST(FolderListing, AFolderIsReadUpToTheLimitAndSaysItWasCut) {
    QTemporaryDir dir;
    MakeFiles(dir.path(), 7);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    for (const auto& [limit, cut] : {std::pair{8, false}, std::pair{9, false}, std::pair{5, true}}) {
        SCOPED_TRACE(limit);
        const TFolderRead read = ReadFolderEntries(dir.path(), limit);
        EXPECT_EQ(read.Cut, cut);
        EXPECT_EQ(read.Error, 0);
        EXPECT_EQ(static_cast<int>(read.Entries.size()), std::min(limit, 8));
    }
    // What an entry holds, as the folder gives it.
    const TFolderRead read = ReadFolderEntries(dir.path());
    for (const TFolderEntry& e : read.Entries) {
        const QFileInfo info(dir.filePath(e.Name));
        EXPECT_EQ(e.FullPath, info.absoluteFilePath());
        EXPECT_EQ(e.IsFolder, e.Name == QStringLiteral("sub"));
        EXPECT_EQ(e.Modified, info.lastModified());
    }
    // For a missing folder, Error carries the system error number ENOENT.
    EXPECT_EQ(ReadFolderEntries(dir.filePath(QStringLiteral("gone"))).Error, ENOENT);
}

// A folder of more entries than the tree takes: the tree holds the first of them and the user is
// told the folder was cut; checking the folder reaches only those.
TEST(FolderChooser, AFolderPastTheLimitShowsTheLimitAndSaysSo) {
    platform::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    // Three entries past the limit, so the folder has to be cut.
    MakeFiles(dir.path(), kFolderEntryLimit + 3);
    TfrmDF chooser(nullptr, {dir.path()});
    QTreeWidgetItem* root = chooser.Tree->topLevelItem(0);
    root->setExpanded(true);
    EXPECT_EQ(root->childCount(), kFolderEntryLimit);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text,
              QStringLiteral("다음 폴더에는 항목이 너무 많아 처음 %1개만 보입니다: %2")
                  .arg(kFolderEntryLimit)
                  .arg(dir.path()));
    root->setCheckState(kColumnName, Qt::Checked);
    // The last child kept is also checked, so checking the folder reaches every entry shown.
    EXPECT_EQ(root->child(kFolderEntryLimit - 1)->checkState(kColumnName), Qt::Checked);
    chooser.btnNextClick();
    objects::TChooserResult result;
    chooser.ReadResultTo(result);
    // The result is the empty first line, the root line and one line for each of the
    // kFolderEntryLimit entries.
    EXPECT_EQ(result.Lines.size(), kFolderEntryLimit + 2); // the empty line, the root, its entries
}

} // namespace
