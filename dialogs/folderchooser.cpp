/*
 * Lets the user pick folders and files from a checkable tree and turns the picks into a text
 * listing for a folder-listing object. Roots start empty with an expand arrow. Expanding an item
 * reads its folder through ReadFolderEntries, and collapsing deletes those children, so each
 * expand reads the disk afresh. Checking an expanded item passes its state down, and a check
 * enables "다음", which flattens the tree through ListingItems and BuildFolderListing into the memo.
 * Only then is OK enabled, and ReadResultTo hands the memo's lines and DialogFont to the object.
 * lastExpanded_ tells the header sort which children to reorder.
 */
#include "dialogs/folderchooser.h"

#include "common/msgtext.h"
#include "dialogs/dialogframe.h"
#include "dialogs/fontexchange.h"
#include "objects/dataobjects.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dialogs {
namespace {

// Item data of the name column.
constexpr int kRoleIsFolder = Qt::UserRole;
// These roles live on the name column only; KeyOf and CollectItems read them from there.
constexpr int kRoleSize = Qt::UserRole + 1;
constexpr int kRoleModified = Qt::UserRole + 2;
constexpr int kRoleIsRoot = Qt::UserRole + 3;
// Set once an item's children have been read and cleared when they are deleted on collapse, so
// re-expanding a filled item reads nothing.
constexpr int kRoleFilled = Qt::UserRole + 4;
// Checking a folder reaches this many levels below it.
constexpr int kCheckDepth = 8;

// The grey used for every column of a hidden entry.
const QColor kHiddenColor(0x80, 0x80, 0x80);

// Roots carry no size or modification data, so their key has size 0 and an invalid time, and ties
// fall through to the full path in SortsBefore.
TSortKey KeyOf(const QTreeWidgetItem& item) {
    TSortKey key;
    key.IsFolder = item.data(kColumnName, kRoleIsFolder).toBool();
    key.FullPath = item.text(kColumnFullPath);
    key.Name = item.text(kColumnName);
    key.Size = item.data(kColumnName, kRoleSize).toLongLong();
    key.Modified = item.data(kColumnName, kRoleModified).toDateTime();
    return key;
}

// Sorts by the header's sort section with the comparison of the folder listing.
class TFolderItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item not yet in a tree has no header, so it compares by name.
        const int column = treeWidget() ? treeWidget()->header()->sortIndicatorSection() : kColumnName;
        return SortsBefore(KeyOf(*this), KeyOf(other), column);
    }
};

// Items can be dragged within the tree onto an item that is not below the dragged one; a drop
// moves nothing and says so.
class TFolderTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override {
        const QTreeWidgetItem* target = itemAt(event->position().toPoint());
        const QTreeWidgetItem* dragged = currentItem();
        bool below = false;
        // Walks from the target up to its root; meeting the dragged item means the target is that
        // item or lies below it. So dragging /home onto /home/docs is refused, as are drags from
        // outside the tree and drops on empty space.
        for (const QTreeWidgetItem* p = target; p != nullptr && !below; p = p->parent()) below = p == dragged;
        if (event->source() == this && target != nullptr && !below)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        // Ignoring the event leaves the model untouched, so no drop moves an item.
        event->ignore();
        platform::messageBoxes().show(nullptr, QStringLiteral("Sorry, but moving a file is not implemented"),
                                      QStringLiteral("ElPack Demo"), platform::MB_OK);
    }
};

int LevelOf(const QTreeWidgetItem* item) {
    int level = 0;
    // Counts parents: a root is level 0 and an entry of a root is level 1.
    for (const QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent()) ++level;
    return level;
}

void SetCheckedBelow(QTreeWidgetItem* item, Qt::CheckState state, int depth) {
    // depth is the number of levels still to reach, so with kCheckDepth 8 items down to eight
    // levels below the clicked one change. Only children already in the tree are touched.
    if (depth <= 0) return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        child->setCheckState(kColumnName, state);
        SetCheckedBelow(child, state, depth - 1);
    }
}

// A pre-order walk, each item before its children, which matches the tree's display order that the
// listing relies on.
void CollectItems(const QTreeWidgetItem* item, std::vector<TListingItem>& items) {
    TListingItem entry;
    entry.Level = LevelOf(item);
    entry.Checked = item->checkState(kColumnName) == Qt::Checked;
    // A root gives only its path, so BuildFolderListing keeps it whole; other items give four
    // columns and are cut to their name there.
    if (item->data(kColumnName, kRoleIsRoot).toBool())
        entry.Columns = {item->text(kColumnFullPath)};
    else
        entry.Columns = {item->text(kColumnFullPath), item->text(kColumnSize), item->text(kColumnDate),
                         item->text(kColumnTime)};
    items.push_back(std::move(entry));
    for (int i = 0; i < item->childCount(); ++i) CollectItems(item->child(i), items);
}

} // namespace

TfrmDF::TfrmDF(QWidget* parent, QStringList roots) : QDialog(parent) {
    PrepareDialog(*this, QString(), QSize(620, 460));
    DialogFont = MakeGdiFont(QStringLiteral("굴림체"), 12);

    Tree = new TFolderTree(this);
    Tree->setDragEnabled(true);
    Tree->setAcceptDrops(true);
    Tree->setDragDropMode(QAbstractItemView::DragDrop);
    Tree->setDefaultDropAction(Qt::MoveAction);
    Tree->setGeometry(8, 8, 604, 370);
    Tree->setColumnCount(kFolderColumnCount);
    Tree->setHeaderLabels({QStringLiteral("Full path"), QStringLiteral("Name"), QStringLiteral("Size"),
                           QStringLiteral("Date"), QStringLiteral("Time")});
    Tree->setTreePosition(kColumnName);
    Tree->setRootIsDecorated(true);
    Tree->setUniformRowHeights(true);
    Tree->header()->setSectionsClickable(true);
    Tree->header()->setSortIndicatorShown(true);
    Tree->header()->setSortIndicator(kColumnName, Qt::AscendingOrder);
    Tree->setColumnWidth(kColumnFullPath, 150);
    Tree->setColumnWidth(kColumnName, 200);
    Tree->setColumnWidth(kColumnSize, 80);
    Tree->setColumnWidth(kColumnDate, 80);

    memTree = new QPlainTextEdit(this);
    // Same place as the tree; Next and Prev show one and hide the other.
    memTree->setGeometry(8, 8, 604, 370);
    memTree->setLineWrapMode(QPlainTextEdit::NoWrap);
    memTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memTree->setFont(ChooserFont(DialogFont));
    memTree->hide();

    auto* show = new QLabel(QStringLiteral("표시"), this);
    show->setGeometry(8, 388, 40, 22);
    CheckBox1 = new QCheckBox(QStringLiteral("Name"), this);
    CheckBox1->setChecked(true);
    // The name column is always listed, so its box is shown checked and cannot be changed.
    CheckBox1->setEnabled(false);
    chkSize = new QCheckBox(QStringLiteral("Size"), this);
    chkDate = new QCheckBox(QStringLiteral("Date"), this);
    chkTime = new QCheckBox(QStringLiteral("Time"), this);
    int x = 50;
    for (QCheckBox* box : {CheckBox1, chkSize, chkDate, chkTime}) {
        box->setGeometry(x, 388, 70, 22);
        x += 72;
    }
    btnFont = new QPushButton(QStringLiteral("글꼴..."), this);
    btnFont->setGeometry(8, 422, 80, 28);
    btnPre = new QPushButton(QStringLiteral("이전"), this);
    btnPre->setGeometry(252, 422, 86, 28);
    // Prev and OK stay disabled until Next has built a listing, and Prev disables them again.
    btnPre->setEnabled(false);
    btnNext = new QPushButton(QStringLiteral("다음"), this);
    btnNext->setGeometry(342, 422, 86, 28);
    ExitBtn = new QPushButton(QStringLiteral("확 인"), this);
    ExitBtn->setGeometry(432, 422, 86, 28);
    ExitBtn->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("취 소"), this);
    btnCancel->setGeometry(522, 422, 90, 28);

    connect(Tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { TreeItemExpand(item); });
    connect(Tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { TreeItemCollapse(item); });
    connect(Tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { TreeItemChange(item, column); });
    connect(Tree->header(), &QHeaderView::sectionClicked, this, [this](int s) { TreeHeaderColumnClick(s); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnPre, &QPushButton::clicked, this, [this] { btnPreClick(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Without roots, the system root and the home folder are offered.
    if (roots.isEmpty()) roots = {QDir::rootPath(), QDir::homePath()};
    for (const QString& root : roots) {
        // The system root keeps its path as its label, since it has no last component; other roots
        // show their last path component.
        const QString text = root == QDir::rootPath() ? root : QDir(root).dirName();
        AddRoot(root, text);
    }
}

void TfrmDF::AddRoot(const QString& path, const QString& text) {
    auto* item = new TFolderItem(Tree);
    item->setText(kColumnFullPath, path);
    item->setText(kColumnName, text);
    item->setData(kColumnName, kRoleIsFolder, true);
    item->setData(kColumnName, kRoleIsRoot, true);
    item->setCheckState(kColumnName, Qt::Unchecked);
    QFont bold = item->font(kColumnName);
    bold.setBold(true);
    item->setFont(kColumnName, bold);
    // Shows an expand arrow on a root that has no children yet, so the user can trigger its first
    // read.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void TfrmDF::TreeItemExpand(QTreeWidgetItem* item) {
    // Children still present from an earlier expand are kept, and nothing is read again.
    if (item->data(kColumnName, kRoleFilled).toBool()) return;
    const TFolderRead read = ReadFolderEntries(PathOf(item));
    const std::vector<TFolderEntry>& entries = read.Entries;
    if (entries.empty()) {
        // A folder that cannot be searched, or holds nothing, cannot expand; the first says why.
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        Tree->collapseItem(item);
        if (read.Error != 0)
            ShowAlert(CannotReadFolderText(PathOf(item), read.Error), platform::MB_ICONWARNING);
        return;
    }
    // New children start checked only when the folder is checked, and then only folders and hidden
    // entries; other files start unchecked.
    const bool parentChecked = item->checkState(kColumnName) == Qt::Checked;
    // Without the blocker, the filled mark and the added children would raise itemChanged and
    // reach TreeItemChange while the folder is being filled.
    const QSignalBlocker block(Tree);
    // Repainting is held off while up to kFolderEntryLimit children are built.
    Tree->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(entries.size()));
    for (const TFolderEntry& e : entries) {
        auto* child = new TFolderItem;
        // columns[0] to columns[3] are full path, size, date and time, in EntryColumns' order.
        const QStringList columns = EntryColumns(e, Locale);
        child->setText(kColumnFullPath, columns[0]);
        child->setText(kColumnName, e.Name);
        child->setText(kColumnSize, columns[1]);
        child->setText(kColumnDate, columns[2]);
        child->setText(kColumnTime, columns[3]);
        child->setTextAlignment(kColumnSize, Qt::AlignRight | Qt::AlignVCenter);
        child->setData(kColumnName, kRoleIsFolder, e.IsFolder);
        child->setData(kColumnName, kRoleSize, e.Size);
        child->setData(kColumnName, kRoleModified, e.Modified);
        const bool checks = (e.IsFolder || e.Hidden) && parentChecked;
        child->setCheckState(kColumnName, checks ? Qt::Checked : Qt::Unchecked);
        if (e.IsFolder) {
            QFont bold = child->font(kColumnName);
            bold.setBold(true);
            child->setFont(kColumnName, bold);
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        if (e.Hidden) {
            QFont italic = child->font(kColumnName);
            italic.setItalic(true);
            child->setFont(kColumnName, italic);
            for (int c = 0; c < kFolderColumnCount; ++c) child->setForeground(c, kHiddenColor);
        }
        children.push_back(child);
    }
    item->addChildren(children);
    // The new children follow the header's current section and order, so they match the sort
    // indicator.
    item->sortChildren(Tree->header()->sortIndicatorSection(), Tree->header()->sortIndicatorOrder());
    item->setData(kColumnName, kRoleFilled, true);
    Tree->setUpdatesEnabled(true);
    // The next header click reorders this folder's children.
    lastExpanded_ = item;
    // A cut folder reports the limit. A read error is reported only when nothing was cut, and the
    // entries read before it stay in the tree.
    if (read.Cut)
        ShowAlert(FolderCutText(PathOf(item), kFolderEntryLimit), platform::MB_ICONINFORMATION);
    else if (read.Error != 0)
        ShowAlert(CannotReadFolderText(PathOf(item), read.Error), platform::MB_ICONWARNING);
}

void TfrmDF::TreeItemCollapse(QTreeWidgetItem* item) {
    const QSignalBlocker block(Tree);
    Tree->setUpdatesEnabled(false);
    // The last expanded item may be among the children; it becomes the parent below.
    qDeleteAll(item->takeChildren());
    item->setData(kColumnName, kRoleFilled, false);
    // A folder found empty keeps its arrow hidden; any other folder gets the arrow back so it can
    // be expanded again.
    if (item->childIndicatorPolicy() != QTreeWidgetItem::DontShowIndicator)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    Tree->setUpdatesEnabled(true);
    // Collapsing a root gives nullptr, and a header click then sorts the top level.
    lastExpanded_ = item->parent();
}

void TfrmDF::TreeHeaderColumnClick(int section) {
    QHeaderView* header = Tree->header();
    // Clicking the sorted section while it is ascending makes it descending; any other click sorts
    // ascending. For example, Name ascending clicked gives Name descending, and then Size gives
    // Size ascending.
    const bool wasAscending =
        header->sortIndicatorSection() == section && header->sortIndicatorOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = wasAscending ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setSortIndicator(section, order);
    // Only the last expanded folder's children are sorted again; other expanded folders keep their
    // order until re-expanded.
    if (lastExpanded_ != nullptr) {
        lastExpanded_->sortChildren(section, order);
        return;
    }
    QList<QTreeWidgetItem*> top;
    while (Tree->topLevelItemCount() > 0) top.push_back(Tree->takeTopLevelItem(0));
    std::stable_sort(top.begin(), top.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return order == Qt::AscendingOrder ? SortsBefore(KeyOf(*a), KeyOf(*b), section)
                                           : SortsBefore(KeyOf(*b), KeyOf(*a), section);
    });
    Tree->addTopLevelItems(top);
}

void TfrmDF::TreeItemChange(QTreeWidgetItem* item, int column) {
    // The setCheckState calls in SetCheckedBelow raise itemChanged again, and propagating_ makes
    // those return at once instead of cascading from each child.
    if (propagating_ || column != kColumnName) return;
    const Qt::CheckState state = item->checkState(kColumnName);
    // Only an expanded folder with children passes its state down; a collapsed one has no children
    // in the tree.
    if (item->childCount() > 0 && item->isExpanded()) {
        propagating_ = true;
        SetCheckedBelow(item, state, kCheckDepth);
        propagating_ = false;
    }
    // Unchecking does not disable Next again.
    if (state == Qt::Checked) btnNext->setEnabled(true);
}

std::vector<TListingItem> TfrmDF::ListingItems() const {
    std::vector<TListingItem> items;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) CollectItems(Tree->topLevelItem(i), items);
    return items;
}

void TfrmDF::btnNextClick() {
    const QStringList lines = BuildFolderListing(
        ListingItems(), {chkSize->isChecked(), chkDate->isChecked(), chkTime->isChecked()});
    memTree->setPlainText(lines.join(QLatin1Char('\n')));
    memTree->show();
    Tree->hide();
    btnNext->setEnabled(false);
    // The column boxes are locked while the listing shows, so the memo keeps matching them; Prev
    // unlocks them.
    for (QCheckBox* box : {chkSize, chkDate, chkTime}) box->setEnabled(false);
    ExitBtn->setEnabled(true);
    btnPre->setEnabled(true);
}

void TfrmDF::btnPreClick() {
    memTree->hide();
    Tree->show();
    btnPre->setEnabled(false);
    ExitBtn->setEnabled(false);
    for (QCheckBox* box : {chkSize, chkDate, chkTime}) box->setEnabled(true);
    btnNext->setEnabled(true);
}

void TfrmDF::btnFontClick() {
    // The memo changes font only when the chooser returns one.
    if (const std::optional<QFont> chosen = ChooseTextFont(DialogFont, this)) memTree->setFont(*chosen);
}

void TfrmDF::keyPressEvent(QKeyEvent* event) {
    // Delete while the tree is shown only brings up a message. With the memo shown, or for any
    // other key, QDialog handles the key.
    if (event->key() == Qt::Key_Delete && Tree->isVisible()) {
        // Nothing is ever deleted from here.
        platform::messageBoxes().show(nullptr,
                                      QStringLiteral("Sorry, but deleting a file is not implemented"),
                                      QStringLiteral("ElPack Demo"), platform::MB_OK);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmDF::ReadResultTo(objects::TChooserResult& result) const {
    // The lines are taken from the memo as it stands, not rebuilt from the tree.
    result.Lines = MemoLines(*memTree);
    result.Font = DialogFont;
}

bool OpenFolderListing(TVLGraphic& object) {
    auto* listing = dynamic_cast<TVLDF*>(&object);
    if (listing == nullptr) return false;
    TfrmDF dialog;
    dialog.setWindowTitle(ObjectDialogTitle(object));
    // On cancel the object's result is not touched.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadResultTo(listing->ChooserResult);
    return true;
}

} // namespace dialogs
