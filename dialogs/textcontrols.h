#pragma once
// Controls the text-object dialogs share: a radio group whose item index may be "none", the
// alignment, layout, break-unit and line-spacing controls with their exchange with a text object,
// and the font as the font chooser sees it.
#include "dialogs/dialogfont.h"
#include "dialogs/dialogframe.h"
#include "objects/textcustomlabel.h"
#include "platform/gdiobjects.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QStringList>
#include <QWidget>
#include <optional>

class QComboBox;
class QDoubleSpinBox;

namespace dialogs {

// A titled box of radio buttons laid out in columns; ItemIndex -1 when none is checked.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);
    int ItemIndex() const { return buttons_.checkedId(); }
    // Out-of-range indexes check nothing.
    void SetItemIndex(int index);
    QButtonGroup& Buttons() { return buttons_; }

private:
    QButtonGroup buttons_;
};

// The alignment and wrapping controls of the text dialogs, exchanged with a text object.
class TextLayoutControls : public QWidget {
public:
    // centreItem: the caption of the middle alignment item; wrapCaption: that of the break unit.
    TextLayoutControls(const QString& centreItem, const QString& wrapCaption, QWidget* parent = nullptr);

    RadioGroup* rgAlignment;
    RadioGroup* rgLayout;
    QComboBox* cbWordWrapGubun;
    QComboBox* cbWordWrapBase;
    QDoubleSpinBox* seRowDist;

    // Items 0, 1, 2 stand for left, centre and right (the object's 0, 2 and 1); a stored value no
    // item shows selects none.
    void LoadFrom(const TVLCustomLabel& label);
    // An item left unselected keeps its value, and so does a spacing the spin box was not moved
    // from; WordWrap becomes the opposite of AutoSize.
    void StoreTo(TVLCustomLabel& label) const;

private:
    long double loadedRowDist_ = 0;
    double shownRowDist_ = 0;
};

// The alignment item of an object's value and back; -1 and nothing for values outside the three.
int AlignmentItem(std::uint8_t alignment);
std::optional<std::uint8_t> AlignmentOfItem(int item);

// The window a dialog centres on.
QWidget* ActiveWindow();

// The exchange of a text dialog with its object: the dialog filled from the object, shown
// modally over the active window, and read back after OK. False for another class or Cancel.
template <class Dialog, class Object> bool RunTextDialog(TVLGraphic& object, QSize client) {
    auto* typed = dynamic_cast<Object*>(&object);
    if (typed == nullptr) return false;
    Dialog dialog(ActiveWindow());
    PrepareObjectDialog(dialog, object, client);
    dialog.LoadFrom(*typed);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.StoreTo(*typed);
    return true;
}

} // namespace dialogs
