/*
 * Turns sheet geometry into page rectangles and outline figures. CheckPrintableSheet decides
 * whether anything prints, and PrintableLabelCount, and through it PrintedLabelRects and
 * LabelOutlines, falls back to zero labels when that check fails. Regular sheets take each label
 * and hole rectangle from the grid by index, mixed sheets from parsed per-label values. Every
 * rectangle passes through PlaceOnPage for orientation and offsets.
 */
#include "designer/labelprintplace.h"

#include "sheet/sheetmixed.h"

#include <utility>

namespace {

bool HasArea(const sheet::SheetMmRect& r) {
    return r.Width > 0 && r.Height > 0; // false for NaN as well
}

bool IsMixed(const TVLSheetInfo& sheet) {
    return sheet.MixedLabelCnt > 0;
}

// Twice the corner radii, across and down as the figure lies.
std::pair<long double, long double> Corners(long double radiusX, long double radiusY, bool landscape) {
    // The radii are swapped just as PlaceOnPage turns the rectangle: radii 3 across and 2 down
    // give a 4 × 6 corner in landscape.
    if (landscape) std::swap(radiusX, radiusY);
    return {2 * radiusX, 2 * radiusY};
}

void AddFigure(std::vector<TLabelOutline>& out, TOutlineShape shape, const sheet::SheetMmRect& onSheet,
               long double radiusX, long double radiusY, const TSheetPrintLayout& layout) {
    const sheet::SheetMmRect r = PlaceOnPage(onSheet, layout);
    // Area is tested after placement, so a figure without positive size is dropped in both
    // orientations.
    if (!HasArea(r)) return;
    const auto [cw, ch] = Corners(radiusX, radiusY, layout.Landscape);
    out.push_back(
        {shape, r, shape == TOutlineShape::kRoundRect ? cw : 0, shape == TOutlineShape::kRoundRect ? ch : 0});
}

std::optional<TOutlineShape> MixedFigure(const QString& type) {
    switch (sheet::MixedShapeOf(type)) {
    case sheet::MixedShape::kRoundRect:
        return TOutlineShape::kRoundRect;
    case sheet::MixedShape::kEllipse:
        return TOutlineShape::kEllipse;
    case sheet::MixedShape::kNone:
        break;
    }
    return std::nullopt;
}

void RegularOutlines(const TVLSheetInfo& s, int count, const TSheetPrintLayout& layout,
                     std::vector<TLabelOutline>& out) {
    std::optional<TOutlineShape> label;
    if (s.LabelStyle == stRectangle) label = TOutlineShape::kRoundRect;
    if (s.LabelStyle == stEllipse) label = TOutlineShape::kEllipse;
    if (s.LabelStyle == stImage) label = TOutlineShape::kPicture;
    if (!label) return;
    std::optional<TOutlineShape> hole;
    // A picture-shaped label never gets a hole outline, whatever HoleStyle says.
    if (*label != TOutlineShape::kPicture && s.HoleStyle == hsRectangle) hole = TOutlineShape::kRoundRect;
    if (*label != TOutlineShape::kPicture && s.HoleStyle == hsEllipse) hole = TOutlineShape::kEllipse;
    for (int n = 0; n < count; ++n) {
        // The index is split with LabelRows as the divisor: with LabelRows 3, index 4 gives col 1
        // and row 1.
        const int col = n % s.LabelRows;
        const int row = n / s.LabelRows;
        AddFigure(out, *label, sheet::LabelRectMm(s, col, row), s.RoundWidth, s.RoundHeight, layout);
        if (hole)
            AddFigure(out, *hole, sheet::HoleRectMm(s, col, row), s.HoleRoundWidth, s.HoleRoundHeight,
                      layout);
    }
}

void MixedOutlines(const TVLSheetInfo& s, int count, const TSheetPrintLayout& layout,
                   std::vector<TLabelOutline>& out) {
    for (const sheet::MixedLabel& m : sheet::ParseMixedLabels(s.MixedLabelInfo, count)) {
        // A mixed label without area is skipped together with its hole, even when the hole has a
        // size.
        if (!HasArea(m.Rect)) continue;
        if (const auto shape = MixedFigure(m.Type))
            AddFigure(out, *shape, m.Rect, m.RoundWidth, m.RoundHeight, layout);
        if (const auto hole = MixedFigure(m.HoleType))
            AddFigure(out, *hole, m.HoleRect, m.HoleRoundWidth, m.HoleRoundHeight, layout);
    }
}

} // namespace

sheet::SheetMmRect PlaceOnPage(const sheet::SheetMmRect& r, const TSheetPrintLayout& layout) {
    if (!layout.Landscape) return {layout.OffsetX + r.Left, layout.OffsetY + r.Top, r.Width, r.Height};
    // Landscape swaps width and height and measures the top up from the page bottom: a 50 × 30
    // rect at left 10, top 20, with no offsets, on a page 210 high lands at left 20, top 210 − 60
    // = 150, as 30 × 50.
    return {layout.OffsetY + r.Top, layout.PageHeight - layout.OffsetX - (r.Left + r.Width), r.Height,
            r.Width};
}

QString CheckPrintableSheet(const TVLSheetInfo& sheet) {
    const std::int64_t count = sheet::SheetLabelCount(sheet);
    // The count is compared while still 64-bit; only a count within MaxSheetLabels is later
    // narrowed to int.
    if (count > MaxSheetLabels)
        return QStringLiteral("라벨 수 %1은(는) %2을(를) 넘을 수 없습니다.").arg(count).arg(MaxSheetLabels);
    // Mixed sheets skip the size test because their sizes come per label; a sheet with count 0
    // passes and prints nothing.
    if (count > 0 && !IsMixed(sheet) && !(LabelWidth(sheet) > 0 && LabelHeight(sheet) > 0))
        return QStringLiteral("라벨의 크기가 0 이하입니다.");
    return {};
}

int PrintableLabelCount(const TVLSheetInfo& sheet) {
    return CheckPrintableSheet(sheet).isEmpty() ? static_cast<int>(sheet::SheetLabelCount(sheet)) : 0;
}

std::vector<std::optional<sheet::SheetMmRect>> PrintedLabelRects(const TVLSheetInfo& s,
                                                                 const TSheetPrintLayout& layout) {
    const int count = PrintableLabelCount(s);
    std::vector<std::optional<sheet::SheetMmRect>> rects;
    rects.reserve(static_cast<std::size_t>(count));
    if (IsMixed(s)) {
        for (const sheet::MixedLabel& m : sheet::ParseMixedLabels(s.MixedLabelInfo, count))
            rects.push_back(HasArea(m.Rect) ? std::optional(PlaceOnPage(m.Rect, layout)) : std::nullopt);
        return rects;
    }
    for (int n = 0; n < count; ++n)
        rects.push_back(PlaceOnPage(sheet::LabelRectMm(s, n % s.LabelRows, n / s.LabelRows), layout));
    return rects;
}

std::vector<TLabelOutline> LabelOutlines(const TVLSheetInfo& sheet, const TSheetPrintLayout& layout) {
    std::vector<TLabelOutline> out;
    const int count = PrintableLabelCount(sheet);
    if (IsMixed(sheet))
        MixedOutlines(sheet, count, layout, out);
    else
        RegularOutlines(sheet, count, layout, out);
    return out;
}
