/*
 * Renders the designer's whole sheet into the print preview. PrintToPreview turns away a call made
 * while another rendering runs and a sheet that fails CheckPrintableSheet, then opens a
 * RenderingScope and lets a SheetRenderer do the work. The renderer reads the document once and
 * places every label with PrintedLabelRects. It prints the common layer, then each label's own
 * objects at their rectangles, counting progress and pumping events between steps so the stop
 * button can end the loop. Failures are collected per label instead of ending the run, and the
 * scope undoes the run's side effects however Run returns.
 */
#include "designer/labelprint.h"

#include "designer/labeldesigns.h"
#include "designer/labelprintplace.h"
#include "objects/image.h"
#include "platform/rounding.h"
#include "print/eventpump.h"

#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// A function-local static shared by every rendering; events pumped during a rendering could
// otherwise start a second one into the same preview.
bool& renderingRuns() {
    static bool runs = false;
    return runs;
}

// Pictures read from many label files with the same bytes share one decoded image, so a sheet of
// labels with the same logo holds it once however many labels print it.
class PictureShare {
public:
    void Share(const std::vector<std::unique_ptr<TVLGraphic>>& objects) {
        for (const auto& object : objects) {
            auto* image = dynamic_cast<TVLImage*>(object.get());
            if (image == nullptr || image->Picture().IsEmpty()) continue;
            const TVLPicture& picture = image->Picture();
            // Equal bytes land in the same bucket, but an equal hash does not prove equal bytes,
            // so kind, JPEG options and the full data are compared as well.
            std::vector<TVLPicture>& bucket = byData_[qHash(picture.Data())];
            const auto same = std::find_if(bucket.begin(), bucket.end(), [&](const TVLPicture& p) {
                return p.Kind() == picture.Kind() && p.JpegOptions() == picture.JpegOptions() &&
                       p.Data() == picture.Data();
            });
            // The first picture seen with given contents stays in the bucket, and every later
            // equal one is replaced by that stored copy.
            if (same == bucket.end())
                bucket.push_back(picture);
            else
                image->SetPicture(*same);
        }
    }

private:
    // Lives as long as the renderer, so sharing spans the common layer and all labels of one run.
    std::unordered_map<std::size_t, std::vector<TVLPicture>> byData_;
};

std::vector<TVLGraphic*> Pointers(const std::vector<std::unique_ptr<TVLGraphic>>& objects) {
    std::vector<TVLGraphic*> list;
    list.reserve(objects.size());
    for (const auto& object : objects) list.push_back(object.get());
    return list;
}

// Everything a rendering changes outside the preview's pages is put back on every way out: the
// progress window goes and the preview shows its first page.
struct RenderingScope {
    TVLDesigner& designer;
    TVLPPreview& preview;
    std::unique_ptr<TfrmPrintProg> window;
    std::optional<print::EventPump> pump;

    RenderingScope(TVLDesigner& d, TVLPPreview& p) : designer(d), preview(p) { renderingRuns() = true; }
    ~RenderingScope() {
        // The pump, which admitted the window's stop button, is reset before the window is
        // destroyed.
        pump.reset();
        window.reset();
        renderingRuns() = false;
        preview.FirstPage();
    }
    RenderingScope(const RenderingScope&) = delete;
    RenderingScope& operator=(const RenderingScope&) = delete;
};

class SheetRenderer {
public:
    SheetRenderer(TVLDesigner& designer, TVLPPreview& preview, const TSheetPrintOptions& options,
                  TSheetPrintResult& result)
        : d_(designer), preview_(preview), options_(options), result_(result), sheet_(designer.SheetInfo()) {}

    void Run(RenderingScope& scope) {
        const int n = PrintableLabelCount(sheet_);
        QString error;
        // Read fills error when the surface could not be written into the document; the reads sit
        // in an optional because they only exist after this call.
        reads_.emplace(d_.LabelDesigns().Read(&error));
        // The surface could not go into the document: what it shows now is not what would print.
        if (!error.isEmpty()) LeftOut(d_.CurrentLabel(), error);
        // Total counts the common layer (label 0) and every label 1..n that holds content, one for
        // each Progress call made below; content on 0, 2 and 5 gives a Total of 3.
        for (int i = 0; i <= n; ++i) result_.Total += d_.LabelHasContent(i) ? 1 : 0;
        d_.PrintStopped = false;
        preview_.Clear();
        // At least one copy is set, even when the designer's count is 0 or negative.
        preview_.SetPrintCopies(std::max(1, d_.PrintCopies));

        if (options_.ShowProgress) {
            // The window and pump are owned by the scope, so they are torn down on any way out.
            // The renderer keeps plain pointers to them, which stay null without ShowProgress, so
            // Progress and LetEventsRun then do no window work.
            scope.window = std::make_unique<TfrmPrintProg>(&d_);
            scope.pump.emplace();
            scope.pump->admit(scope.window->btAbort);
            scope.window->show();
            window_ = scope.window.get();
            pump_ = &*scope.pump;
        }

        const long double ox = options_.ApplyPrinterOffsets ? d_.PrinterLeftOffset : 0;
        const long double oy = options_.ApplyPrinterOffsets ? d_.PrinterTopOffset : 0;
        const bool landscape = d_.Landscape != 0;
        labels_ = PrintedLabelRects(sheet_, {landscape, preview_.PageHeight().GetMillimeters(), ox, oy});
        // In landscape the sheet is turned, so the clip adjustment across the page is the sheet's
        // Y adjustment and the one down the page is its X.
        clipX_ = landscape ? sheet_.ClipAdjustY : sheet_.ClipAdjustX;
        clipY_ = landscape ? sheet_.ClipAdjustX : sheet_.ClipAdjustY;
        const bool mixed = sheet_.MixedLabelCnt > 0;

        // Under the objects: a mixed sheet's outlines always, a label picture when asked for.
        if (mixed || (options_.DrawOutlines && sheet_.LabelStyle == stImage))
            DrawLabelOutlines(d_, preview_, ox, oy);
        if (d_.LabelHasContent(0)) PrintCommonLayer(n);
        // The stop flag is checked before each label, so a press takes effect once the label being
        // printed is done; the common layer always runs to its end.
        for (int label = 1; label <= n && !d_.PrintStopped; ++label)
            if (d_.LabelHasContent(label)) PrintLabel(label);
        if (options_.DrawOutlines && sheet_.LabelStyle != stImage) DrawLabelOutlines(d_, preview_, ox, oy);
        result_.Stopped = d_.PrintStopped;
        result_.Rendered = true;
        // Ok depends only on left-out labels, so a run stopped early still counts as Ok when
        // nothing failed.
        result_.Ok = result_.LabelsLeftOut.empty();
        if (!result_.Ok) {
            QStringList names;
            for (int label : result_.LabelsLeftOut)
                names << (label == 0 ? QStringLiteral("공통 레이어") : QStringLiteral("라벨 %1").arg(label));
            result_.Error = QStringLiteral("다음 디자인은 인쇄 미리보기에 들어가지 않았습니다: %1")
                                .arg(names.join(QStringLiteral(", ")));
        }
    }

private:
    void Progress() {
        ++result_.Done;
        // Done advances even without a window, so Done and Total stay meaningful when ShowProgress
        // is off.
        if (window_ == nullptr) return;
        window_->SetProgress(result_.Done, result_.Total);
        if (options_.OnProgress) options_.OnProgress(*window_);
    }

    void LetEventsRun() {
        if (pump_ == nullptr) return;
        pump_->processPending();
        // The stop button only sets Aborted; it reaches the label loop in Run through
        // PrintStopped, set here.
        d_.PrintStopped = window_->Aborted;
    }

    // Prints the objects at label n; the objects' clip shapes of a mixed sheet follow the label.
    template <typename Filter>
    void PrintAt(const std::vector<TVLGraphic*>& objects, int label, Filter accept) {
        // Label n sits at index n − 1; a mixed label with no positive size has no rectangle and
        // prints nothing.
        const std::optional<sheet::SheetMmRect>& place = labels_[static_cast<std::size_t>(label - 1)];
        if (!place) return;
        // A regular sheet passes 0 to the model; only a mixed sheet passes the label number.
        const designer::DesignModel::PrintingLabelScope printing(d_.Model(),
                                                                 sheet_.MixedLabelCnt > 0 ? label : 0);
        for (TVLGraphic* object : objects)
            if (accept(*object)) object->PrintTo(preview_.Canvas(), place->Left, place->Top, clipX_, clipY_);
    }

    // The common layer on every label (with PrintAllLabels), or on the labels holding a design,
    // then without the objects of tag 1.
    void PrintCommonLayer(int n) {
        Progress();
        files::TStreamRead read = reads_->Objects(0, false);
        // A layer or label that fails to read is recorded as left out and skipped, but its
        // progress step still counts and events still run.
        if (Readable(read, 0)) {
            pictures_.Share(read.Stream.Objects);
            const std::vector<TVLGraphic*> objects = Pointers(read.Stream.Objects);
            PrepareForPrint(objects);
            const bool all = d_.PrintAllLabels;
            for (int label = 1; label <= n; ++label)
                if (all || d_.LabelHasContent(label))
                    PrintAt(objects, label, [all](const TVLGraphic& o) { return all || o.LayerTag != 1; });
        }
        LetEventsRun();
    }

    // A label's own design.
    void PrintLabel(int label) {
        const designer::DesignModel::PrintingLabelScope printing(d_.Model(),
                                                                 sheet_.MixedLabelCnt > 0 ? label : 0);
        Progress();
        const auto everything = [](const TVLGraphic&) { return true; };
        // From the document, the label on the surface too: what prints is what a save writes.
        files::TStreamRead read = reads_->Objects(label, false);
        if (Readable(read, label)) {
            pictures_.Share(read.Stream.Objects);
            const std::vector<TVLGraphic*> objects = Pointers(read.Stream.Objects);
            // Each label's objects are read and prepared afresh, so their sequences restart for
            // that label.
            PrepareForPrint(objects);
            PrintAt(objects, label, everything);
        }
        LetEventsRun();
    }

    bool Readable(const files::TStreamRead& read, int label) {
        if (!read.Ok) LeftOut(label, read.Error);
        return read.Ok;
    }

    void LeftOut(int label, const QString& why) {
        // A label already listed is not added again, so a label whose surface failed to go into
        // the document and whose read then failed gives one entry and one warning.
        if (std::find(result_.LabelsLeftOut.begin(), result_.LabelsLeftOut.end(), label) !=
            result_.LabelsLeftOut.end())
            return;
        result_.LabelsLeftOut.push_back(label);
        result_.Warnings << why;
    }

    TVLDesigner& d_;
    // The document, read once the surface is in it.
    std::optional<designer::TLabelReads> reads_;
    TVLPPreview& preview_;
    const TSheetPrintOptions& options_;
    TSheetPrintResult& result_;
    // A copy taken at construction, so changes to the designer's sheet info while events are
    // pumped do not reach this run.
    const TVLSheetInfo sheet_;
    TfrmPrintProg* window_ = nullptr;
    print::EventPump* pump_ = nullptr;
    std::vector<std::optional<sheet::SheetMmRect>> labels_;
    long double clipX_ = 0;
    long double clipY_ = 0;
    PictureShare pictures_;
};

} // namespace

TSheetPrintResult PrintToPreview(TVLDesigner& designer, TVLPPreview& preview,
                                 const TSheetPrintOptions& options) {
    TSheetPrintResult result;
    // The flag is checked before anything changes, so a refused call leaves the preview as it is
    // and Rendered false.
    if (renderingRuns()) {
        result.Error =
            QStringLiteral("라벨 용지를 인쇄 미리보기로 그리는 중입니다. 끝난 뒤에 다시 해 보십시오.");
        return result;
    }
    // A sheet that fails the check is reported before the preview is cleared.
    result.Error = CheckPrintableSheet(designer.SheetInfo());
    if (!result.Error.isEmpty()) return result;
    RenderingScope scope(designer, preview);
    SheetRenderer(designer, preview, options, result).Run(scope);
    return result;
}

// The unnamed flag is not read; ShowProgress keeps its default, so this form always shows the
// progress window.
TSheetPrintResult PrintToPreview(TVLDesigner& designer, TVLPPreview& preview, bool drawOutlines, bool,
                                 bool applyPrinterOffsets) {
    TSheetPrintOptions options;
    options.DrawOutlines = drawOutlines;
    options.ApplyPrinterOffsets = applyPrinterOffsets;
    return PrintToPreview(designer, preview, options);
}

void DrawLabelOutlines(TVLDesigner& designer, TVLPPreview& preview, long double ox, long double oy) {
    TVLPCanvas& canvas = preview.Canvas();
    canvas.Brush = TVLPBrush{platform::clWhite, platform::bsClear};
    canvas.Pen =
        TVLPPen{designer.OutlineColor, platform::psSolid,
                platform::RoundPixel(designer.Screen().PixelsPerInch() / 25.4L * designer.OutlineWidth)};
    // PenWidth keeps the millimetre value next to the pen's pixel width.
    canvas.PenWidth = designer.OutlineWidth;
    const TSheetPrintLayout layout{designer.Landscape != 0, preview.PageHeight().GetMillimeters(), ox, oy};
    const objects::TSheetPicture& picture = designer.Sheet().Picture();
    for (const TLabelOutline& f : LabelOutlines(designer.SheetInfo(), layout)) {
        const long double right = f.Rect.Left + f.Rect.Width;
        const long double bottom = f.Rect.Top + f.Rect.Height;
        switch (f.Shape) {
        case TOutlineShape::kRoundRect:
            canvas.RoundRect(kUnitsMillimeters, 1, f.Rect.Left, f.Rect.Top, right, bottom, f.CornerWidth,
                             f.CornerHeight);
            break;
        case TOutlineShape::kEllipse:
            canvas.Ellipse(kUnitsMillimeters, 1, f.Rect.Left, f.Rect.Top, right, bottom);
            break;
        case TOutlineShape::kPicture:
            // The page decodes the picture at the resolution it prints at.
            if (picture.ImageSource())
                canvas.DrawClipped(picture.ImageSource(), kUnitsMillimeters, f.Rect.Left, f.Rect.Top, right,
                                   bottom, {}, {}, 1);
            else if (picture.Metafile())
                canvas.Draw(picture.Metafile(), kUnitsMillimeters, f.Rect.Left, f.Rect.Top, right, bottom, 1);
            break;
        }
    }
}
