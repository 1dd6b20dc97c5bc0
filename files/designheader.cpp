/*
 * Writes and reads the design header field by field in one fixed order, with version gates
 * deciding which fields exist. Lengths are extended values passed through SheetLength on reading,
 * and style bytes out of range fall back to a default. The fourteen mixed-label strings go through
 * MixedList, so the writer and the reader share their order. ReadDesignHeader fills a local copy
 * and hands it over only after the data and the sheet's label counts check out.
 */
#include "files/designheader.h"

#include <cmath>

namespace files {
namespace {

const QString kMakerPrefix = QStringLiteral("VELMORA ");
constexpr long double kMaxSheetLength = 1.0e6L; // mm

long double SheetLength(long double mm) {
    // NaN and infinities read as 0; other values are clamped, so 2e6 mm reads as 1e6 mm.
    if (!std::isfinite(mm)) return 0;
    return std::fmax(-kMaxSheetLength, std::fmin(kMaxSheetLength, mm));
}

QString* MixedList(TVLMixLBLInfo& info, int i) {
    // The array's order is the stored order of the fourteen strings; i must lie in 0 to 13.
    QString* lists[] = {&info.LabelTypes,       &info.Lefts,          &info.Tops,        &info.Heights,
                        &info.Widths,           &info.RoundHeights,   &info.RoundWidths, &info.HoleTypes,
                        &info.HoleLefts,        &info.HoleTops,       &info.HoleHeights, &info.HoleWidths,
                        &info.HoleRoundHeights, &info.HoleRoundWidths};
    return lists[i];
}

constexpr int kMixedLists = 14;

} // namespace

QString StoredLabelName(const QString& labelName) {
    // The prefix test is case-sensitive and needs the blank: "VELMORA 7392" stores "7392", while
    // "Velmora 7392" stays as it is.
    if (!labelName.startsWith(kMakerPrefix)) return labelName;
    return labelName.mid(kMakerPrefix.size()).trimmed();
}

void WriteDesignHeader(platform::BinWriter& w, const TDesignHeader& header, std::uint16_t version) {
    const TVLSheetInfo& s = header.Info;
    w.string(header.SheetBrand);
    w.string(header.SheetDescription);
    w.string(StoredLabelName(header.SheetLabelName));
    w.string(s.LabelDescription);
    w.u8(s.LabelStyle);
    w.string(s.LabelGubun);
    w.string(s.SheetCode);
    for (long double v : {s.SheetWidth, s.SheetHeight, s.RoundWidth, s.RoundHeight}) w.extended(v);
    for (std::int32_t v : {s.SheetColor, s.LabelColor, s.LabelRows, s.LabelCols}) w.i32(v);
    for (long double v : {s.LeftMargin, s.TopMargin, s.RightMargin, s.BottomMargin, s.DistRows, s.DistCols})
        w.extended(v);
    w.string(s.ImagePath);
    w.u8(s.HoleStyle);
    for (long double v : {s.HoleLeft, s.HoleTop, s.HoleWidth, s.HoleHeight, s.HoleRoundWidth,
                          s.HoleRoundHeight, s.ClipAdjustX, s.ClipAdjustY})
        w.extended(v);
    w.string(s.ProtectCode);
    if (version > 300) {
        w.i32(s.MixedLabelCnt);
        // A copy, since MixedList takes a non-const record.
        TVLMixLBLInfo info = s.MixedLabelInfo;
        for (int i = 0; i < kMixedLists; ++i) w.string(*MixedList(info, i));
    }
    w.u8(header.Landscape);
    w.string(header.DataCaption);
    w.string(header.DataFileName);
    w.i32(header.DataInt1);
    w.i32(header.DataInt2);
    w.string(header.DataText);
}

bool ReadDesignHeader(platform::BinReader& r, std::uint16_t version, TDesignHeader& header, QString& error,
                      bool version6) {
    TDesignHeader h;
    TVLSheetInfo& s = h.Info;
    h.SheetBrand = r.string();
    h.SheetDescription = r.string();
    h.SheetLabelName = r.string();
    // The record's LabelName is not stored, so it is taken from the header's label name.
    s.LabelName = h.SheetLabelName;
    s.LabelDescription = r.string();
    const std::uint8_t style = r.u8();
    // A byte above stFree reads as stRectangle, and a hole byte above hsNone reads as hsNone.
    s.LabelStyle = style <= stFree ? static_cast<TVLSheetStyle>(style) : stRectangle;
    // Previous-generation headers before version 150 have no LabelGubun string, so "Labels" is
    // used without reading.
    s.LabelGubun = !version6 || version >= 150 ? r.string() : QStringLiteral("Labels");
    s.SheetCode = r.string();
    for (long double* v : {&s.SheetWidth, &s.SheetHeight, &s.RoundWidth, &s.RoundHeight})
        *v = SheetLength(r.extended());
    s.SheetColor = r.i32();
    s.LabelColor = r.i32();
    s.LabelRows = r.i32();
    s.LabelCols = r.i32();
    for (long double* v :
         {&s.LeftMargin, &s.TopMargin, &s.RightMargin, &s.BottomMargin, &s.DistRows, &s.DistCols})
        *v = SheetLength(r.extended());
    s.ImagePath = r.string();
    const std::uint8_t hole = r.u8();
    s.HoleStyle = hole <= hsNone ? static_cast<TVLHoleStyle>(hole) : hsNone;
    for (long double* v :
         {&s.HoleLeft, &s.HoleTop, &s.HoleWidth, &s.HoleHeight, &s.HoleRoundWidth, &s.HoleRoundHeight})
        *v = SheetLength(r.extended());
    // In the current layout these three fields are always present, as the writer always writes
    // them.
    if (!version6 || version > 129) {
        s.ClipAdjustX = SheetLength(r.extended());
        s.ClipAdjustY = SheetLength(r.extended());
        s.ProtectCode = r.string();
    }
    // Reset, so a header without mixed lists carries no count or lists from the default record.
    s.MixedLabelCnt = 0;
    s.MixedLabelInfo = {};
    if (!version6 && version > 300) {
        s.MixedLabelCnt = r.i32();
        for (int i = 0; i < kMixedLists; ++i) *MixedList(s.MixedLabelInfo, i) = r.string();
    }
    h.Landscape = r.u8();
    h.DataCaption = r.string();
    h.DataFileName = r.string();
    h.DataInt1 = r.i32();
    h.DataInt2 = r.i32();
    h.DataText = r.string();
    // The reader's state is checked once, after the last field.
    if (!r.ok()) {
        error = QStringLiteral("the data ends inside the design header");
        return false;
    }
    // The count check runs after the whole read, so a sheet of 20 x 30 labels (600) fails with all
    // three counts in the message. The caller's header is then left untouched.
    if (s.LabelRows < 0 || s.LabelCols < 0 || s.MixedLabelCnt < 0 ||
        sheet::SheetLabelCount(s) > MaxSheetLabels) {
        error = QStringLiteral(
                    "the design header's sheet has %1 x %2 labels (mixed %3); a design holds at most %4")
                    .arg(s.LabelRows)
                    .arg(s.LabelCols)
                    .arg(s.MixedLabelCnt)
                    .arg(MaxSheetLabels);
        return false;
    }
    header = std::move(h);
    return true;
}

int DesignLabelCount(const TDesignHeader& header) {
    // A negative count gives 0, and counts above MaxSheetLabels are cut to it.
    const std::int64_t count = sheet::SheetLabelCount(header.Info);
    return count < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(count, MaxSheetLabels));
}

} // namespace files
