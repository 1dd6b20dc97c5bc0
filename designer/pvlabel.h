#pragma once
// TVLPvLabel: the label-sheet preview bound to a designer. It draws the designer's whole sheet at a
// small scale (paper, label outlines, holes, the thumbnail of every label with a design, the label
// on the surface in red), chooses the label to edit by a click, moves a label's design onto another
// by a drag (Ctrl copies), and cuts, copies, pastes and deletes label designs for its pop-up menu.
#include "objects/sheetpicture.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetinfo.h"
#include "sheet/sheetmixed.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class TVLDesigner;

// One label of a mixed sheet where the preview shows it.
struct TVLMixPvLabelInfo {
    QString LabelType;
    int OffsetY = 0; // pixel origin of the paper
    int OffsetX = 0;
    int PaintWidth = 0; // pixel size of the paper
    int PaintHeight = 0;
    long double Scale = 0; // pixels per millimetre
    long double Left = 0;  // millimetres on the paper
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
    long double RoundWidth = 0;
    long double RoundHeight = 0;
};

class TVLPvLabel : public QWidget {
    Q_OBJECT
public:
    // Bits of ContextFlags: the pop-up items to enable.
    static constexpr std::uint8_t kCanCut = 8;
    static constexpr std::uint8_t kCanCopy = 4;
    static constexpr std::uint8_t kCanPaste = 2;
    static constexpr std::uint8_t kCanDelete = 1;

    explicit TVLPvLabel(QWidget* parent = nullptr);
    ~TVLPvLabel() override;

    // The sheet record shown; stored only when it differs, repainted while Updating is set. The
    // mixed lists are read once here, never while painting.
    const TVLSheetInfo& SheetInfo() const { return sheet_; }
    void SetSheetInfo(const TVLSheetInfo& sheet);
    std::int32_t MixedLabelCnt() const { return sheet_.MixedLabelCnt; }
    void SetMixedLabelCnt(std::int32_t count);
    const TVLMixLBLInfo& MixedLabelInfo() const { return sheet_.MixedLabelInfo; }
    // Every one of the 14 lists counts in the comparison, the hole rounding included.
    void SetMixedLabelInfo(const TVLMixLBLInfo& info);
    long double LabelWidth() const { return ::LabelWidth(sheet_); }
    long double LabelHeight() const { return ::LabelHeight(sheet_); }

    // The label-shape picture of picture sheets (copied).
    const objects::TSheetPicture& Picture() const { return picture_; }
    void SetPicture(const objects::TSheetPicture& picture);
    // Optional markers drawn at a label's top-left corner: on labels with a design, and on the label
    // under a drag that copies or moves.
    QImage ContentImage;
    QImage CopyImage;
    QImage MoveImage;

    // When set, clicks and drops change labels and the pointer is a hand.
    bool AcceptLabelChange() const { return acceptLabelChange_; }
    void SetAcceptLabelChange(bool accept);

    // The bound designer (forgotten when it is destroyed); without one only the paper is drawn.
    TVLDesigner* Designer() const { return designer_; }
    void SetDesigner(TVLDesigner* designer);

    // The colour the control's area is filled with around the paper.
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);

    bool Updating() const { return updating_; }
    void SetUpdating(bool updating);

    // The blank sheet shown while no design is open; names, picture, hole and mixed lists stay.
    void ResetSheet();
    // Takes the designer's sheet when it shows one (else the blank sheet), tells AfterLabelChange
    // the current label and repaints.
    void SyncWithDesigner();
    // Saves the label on the surface and shows label n instead.
    void SelectLabel(int n);
    // Saves the label on the surface and shows the common layer instead.
    void SelectCommonLayer();

    // Pop-up commands on ContextLabel.
    void CutLabelDesign();
    void CopyLabelDesign();
    void PasteLabelDesign();
    void DeleteLabelDesign();
    // The current label's design onto every other label of a regular sheet; ask: first ask when one
    // of them holds a design.
    void CopyToAllLabels(bool ask);

    // The label under a pixel of the control, or -1; a sheet of more than MaxSheetLabels labels has none.
    int LabelAt(int x, int y) const;
    // Where the paper lies in the control now.
    sheet::SheetPlacement Placement() const;
    // The mixed labels where the control shows them.
    const std::vector<TVLMixPvLabelInfo>& MixedRects() const { return mixedRects_; }

    int ContextLabel() const { return contextLabel_; }
    std::uint8_t ContextFlags() const { return contextFlags_; }
    int CutSource() const { return cutSource_; }
    int CopySource() const { return copySource_; }
    int DragMode() const { return dragMode_; }
    int HoverLabel() const { return hoverLabel_; }

    // Copies the sheet record and the picture of another preview, then repaints.
    void Assign(const TVLPvLabel& source);

    // The mouse in control pixels (the widget's events come here; tests call them directly).
    void LabelMouseDown(Qt::MouseButton button, int x, int y);
    void LabelMouseMove(Qt::MouseButtons buttons, int x, int y, Qt::KeyboardModifiers modifiers);
    void LabelMouseUp(Qt::MouseButton button, int x, int y);

    // Paints the control onto a painter of its size.
    void PaintPreview(QPainter& painter);

signals:
    void AfterLabelChange(TVLPvLabel* sender, int labelNo);
    // A right button was released over the control (after ContextLabel was set): the owner's pop-up.
    void PopupRequested(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    bool mixed() const { return sheet_.MixedLabelCnt > 0; }
    int regularLabelCount() const;
    void rebuildMixedRects();
    bool askOverwrite(int textNumber) const;
    // The designer's copy of a label design; also repaints.
    // Whether label n holds a design of its own, in its file or on the surface.
    bool holdsDesign(int n) const;
    bool copyContent(int from, int to, bool keepSource, bool follow = false);
    void dropOn(int target);

    TVLSheetInfo sheet_;
    std::vector<sheet::MixedLabel> mixedLabels_;
    std::vector<TVLMixPvLabelInfo> mixedRects_;
    objects::TSheetPicture picture_;
    bool acceptLabelChange_ = true;
    QPointer<TVLDesigner> designer_;
    platform::TColor color_ = platform::clBtnFace;
    bool updating_ = true;
    int downLabel_ = -1;
    int hoverLabel_ = -1;
    int dragMode_ = -1; // 1 move, 2 copy
    int contextLabel_ = -1;
    int cutSource_ = -1;
    int copySource_ = -1;
    std::uint8_t contextFlags_ = 0;
};
