#include "objects/factory.h"

#include "objects/shapemakers.h"
#include "objects/textmakers.h"

#include <array>

namespace {

using Maker = std::unique_ptr<TVLGraphic> (*)(TVLObjectHost* designer);

// One maker per kind, by ordinal. An entry stays empty until its class exists; each object file
// adds its kind here.
const std::array<Maker, kObjectTypeCount>& makers() {
    static const std::array<Maker, kObjectTypeCount> table = [] {
        std::array<Maker, kObjectTypeCount> t{};
        t[otLabel] = MakeLabel;
        t[otMemo] = MakeMemo;
        t[otVLabel] = MakeVLabel;
        t[otLine] = MakeLine;
        t[otArrow] = MakeArrow;
        t[otRect] = MakeRect;
        t[otRoundRect] = MakeRoundRect;
        t[otEllipse] = MakeEllipse;
        t[otGradRect] = MakeGradRect;
        t[otCDDisc] = MakeCDDisc;
        t[otImage] = MakeImage;
        t[otClipArt] = MakeClipArt;
        t[otCalClipArt] = MakeCalClipArt;
        // otLabel, otMemo, otLine, otArrow, otRect, otEllipse, otData, otBarcode, otZipBarcode,
        // otImage, otWordArt, otFxLabel, otClipArt, otRoundRect, otGradRect, otTable, otCalClipArt,
        // otCDDisc, otDF, otAutoCD, otCustomWord and otVLabel get their makers with their classes.
        return t;
    }();
    return table;
}

} // namespace

std::unique_ptr<TVLGraphic> CreateGraphic(TObjectType kind, TVLObjectHost* designer) {
    if (kind >= kObjectTypeCount) return nullptr;
    const Maker make = makers()[kind];
    return make ? make(designer) : nullptr;
}

std::unique_ptr<TVLGraphic> CreateGraphicFromByte(std::uint8_t kind, TVLObjectHost* designer) {
    const std::optional<TObjectType> type = ObjectTypeFromByte(kind);
    return type ? CreateGraphic(*type, designer) : nullptr;
}
