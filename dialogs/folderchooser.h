#pragma once
// TfrmDF: the folder-listing chooser of the folder-listing object. A tree of folders and files
// with check boxes, filled when a folder is expanded and emptied when it is collapsed; "다음"
// turns the checked entries into an indented listing, "이전" goes back to the tree.
#include "dialogs/folderlisting.h"
#include "platform/gdiobjects.h"

#include <QDialog>
#include <QTreeWidget>

class TVLGraphic;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace objects {
struct TChooserResult;
}

namespace dialogs {

// The columns of the tree, in header order; the tree itself is drawn in the name column.
enum TFolderColumn {
    kColumnFullPath,
    kColumnName,
    kColumnSize,
    kColumnDate,
    kColumnTime,
    kFolderColumnCount
};

class TfrmDF : public QDialog {
    Q_OBJECT
public:
    // roots: the top-level folders (the system's root and the home folder when empty).
    explicit TfrmDF(QWidget* parent = nullptr, QStringList roots = {});

    QTreeWidget* Tree = nullptr;
    QPlainTextEdit* memTree = nullptr;
    QPushButton* btnPre = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* ExitBtn = nullptr;
    QPushButton* btnCancel = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* chkSize = nullptr;
    QCheckBox* chkDate = nullptr;
    QCheckBox* chkTime = nullptr;
    QPushButton* btnFont = nullptr;
    platform::GdiFont DialogFont;
    // Short dates and long times are written in this locale (tests fix it).
    QLocale Locale = QLocale::system();

    // Expanding and collapsing (what the tree does when the user opens or closes a folder): the
    // children of a folder are its entries, checked when it is; a folder without entries shows
    // none and loses its expand button.
    void TreeItemExpand(QTreeWidgetItem* item);
    void TreeItemCollapse(QTreeWidgetItem* item);
    // A click on a header section: it becomes the sort section, its order turns, and the children
    // of the last expanded folder (or the top level) are sorted again.
    void TreeHeaderColumnClick(int section);
    void btnNextClick();
    void btnPreClick();
    void btnFontClick();
    // What the object takes on OK.
    void ReadResultTo(objects::TChooserResult& result) const;

    // The tree's items in display order, as the listing reads them.
    std::vector<TListingItem> ListingItems() const;
    QTreeWidgetItem* LastExpanded() const { return lastExpanded_; }
    // The full path of an item (its first column).
    static QString PathOf(const QTreeWidgetItem* item) { return item->text(kColumnFullPath); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TreeItemChange(QTreeWidgetItem* item, int column);
    void AddRoot(const QString& path, const QString& text);

    QTreeWidgetItem* lastExpanded_ = nullptr;
    bool propagating_ = false;
};

// Opens the chooser for a folder-listing object and hands it the result on OK.
bool OpenFolderListing(TVLGraphic& object);

} // namespace dialogs
