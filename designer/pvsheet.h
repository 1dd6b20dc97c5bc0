#pragma once
// TVLPvSheet: a small control that draws a whole label sheet from its own sheet record: the paper
// with its shadow, every label in the label colour, the holes, the shape picture of picture sheets
// and the labels of mixed sheets. Labels before the first print position (in print order) are grey,
// and a click can choose that position. It can show the sheet turned to landscape.
#include "objects/sheetpicture.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetinfo.h"
#include "sheet/sheetmixed.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>
#include <vector>

enum TPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

class TVLPvSheet : public QWidget {
    Q_OBJECT
public:
    explicit TVLPvSheet(QWidget* parent = nullptr);
    ~TVLPvSheet() override;

    // The record as shown. Setters store a value only when it differs and repaint while Updating is
    // set. While the sheet is turned to landscape, a record set is taken as shown, and the portrait
    // sheet that a turn back restores becomes that record turned back.
    const TVLSheetInfo& SheetInfo() const { return sheet_; }
    void SetSheetInfo(const TVLSheetInfo& sheet);

    std::int32_t MixLBLCnt() const { return sheet_.MixedLabelCnt; }
    void SetMixLBLCnt(std::int32_t count);
    const TVLMixLBLInfo& MixLBLInfo() const { return sheet_.MixedLabelInfo; }
    void SetMixLBLInfo(const TVLMixLBLInfo& info);
    QPoint FirstLabelPos() const { return sheet_.FirstLabelPos; }
    // Stores P when it differs, then tells AfterPrintPositionChange (row = P.y, col = P.x).
    void SetFirstLabelPos(QPoint position);
    platform::TColor ShadowColor() const { return sheet_.ShadowColor; }
    void SetShadowColor(platform::TColor color);

    long double LabelWidth() const { return ::LabelWidth(sheet_); }
    long double LabelHeight() const { return ::LabelHeight(sheet_); }

    // The label-shape picture of picture sheets. Setting the record or the orientation loads it from
    // ImagePath (a picture that does not decode leaves it empty: the labels are drawn plain).
    const objects::TSheetPicture& Picture() const { return picture_; }
    void SetPicture(const objects::TSheetPicture& picture);

    // When set, a mouse button pressed on a label makes it the first print position.
    bool AcceptFirstLabelPos() const { return acceptFirstLabelPos_; }
    void SetAcceptFirstLabelPos(bool accept);

    TPrinterOrientation SheetOrientation() const { return orientation_; }
    void SetSheetOrientation(TPrinterOrientation orientation);

    // 1: print order runs across each row, then down; 2: down each column, then across; any other
    // value draws no labels. Only stored (no repaint).
    int SheetPrnDirection() const { return prnDirection_; }
    void SetSheetPrnDirection(int direction) { prnDirection_ = direction; }

    // The colour the control's area is filled with around the paper.
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);

    bool Updating() const { return updating_; }
    // Painting switch; turning it on repaints.
    void SetUpdating(bool updating);

    // The reset before a sheet is read in (ResetSheetRecord), with one repaint.
    void ResetSheet();

    // Column (x) and row (y) of the label under a pixel of the control, or (-1, -1).
    QPoint FindGridLabel(int x, int y) const;

    // Copies the record and the picture of another chooser, then repaints.
    void Assign(const TVLPvSheet& source);

    // The file a landscape sheet takes its picture from: "_" put before the extension (7398.png gives
    // 7398_.png; a name without one gets "_" at its end).
    static QString LandscapePicturePath(const QString& imagePath);

signals:
    void AfterPrintPositionChange(TVLPvSheet* sender, int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void changed();
    template <class T> void setMember(T TVLSheetInfo::*member, const T& value) {
        TVLSheetInfo s = sheet_;
        s.*member = value;
        SetSheetInfo(s);
    }
    // Takes a new record as shown; reloads the picture and the mixed labels when their sources changed.
    void store(const TVLSheetInfo& sheet, bool forcePicture);
    void loadPicture();

    TVLSheetInfo sheet_;
    std::optional<TVLSheetInfo> portrait_;       // the sheet before it was turned to landscape
    std::vector<sheet::MixedLabel> mixedLabels_; // the mixed lists, read once per change
    objects::TSheetPicture picture_;
    bool acceptFirstLabelPos_ = false;
    TPrinterOrientation orientation_ = poPortrait;
    int prnDirection_ = 1;
    platform::TColor color_ = platform::clBtnFace;
    bool updating_ = true;
};
