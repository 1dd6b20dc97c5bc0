#include "objects/factory.h"

#include "objects/barcode.h"
#include "objects/dataobjects.h"
#include "objects/shapemakers.h"
#include "objects/textmakers.h"
#include "objects/wordartmakers.h"
#include "objects/zipbarcode.h"

#include <array>

namespace {

using Maker = std::unique_ptr<TVLGraphic> (*)(TVLObjectHost* designer);

// One maker per kind, by ordinal. An entry stays empty until its class exists; each object file
// adds its kind here.
const std::array<Maker, kObjectTypeCount>& makers() {
    static const std::array<Maker, kObjectTypeCount> table = [] {
        std::array<Maker, kObjectTypeCount> t{};
        t[otLabel] = objects::MakeLabel;
        t[otMemo] = objects::MakeMemo;
        t[otVLabel] = objects::MakeVLabel;
        t[otFxLabel] = objects::MakeFxLabel;
        t[otLine] = objects::MakeLine;
        t[otArrow] = objects::MakeArrow;
        t[otRect] = objects::MakeRect;
        t[otRoundRect] = objects::MakeRoundRect;
        t[otEllipse] = objects::MakeEllipse;
        t[otGradRect] = objects::MakeGradRect;
        t[otTable] = objects::MakeTable;
        t[otCDDisc] = objects::MakeCDDisc;
        t[otImage] = objects::MakeImage;
        t[otClipArt] = objects::MakeClipArt;
        t[otCalClipArt] = objects::MakeCalClipArt;
        t[otBarcode] = objects::MakeBarcode;
        t[otZipBarcode] = objects::MakeZipBarcode;
        t[otWordArt] = objects::MakeWordArt;
        t[otCustomWord] = objects::MakeCustomWord;
        t[otData] = objects::MakeData;
        t[otDF] = objects::MakeDF;
        t[otAutoCD] = objects::MakeAutoCD;
        // otLabel, otMemo, otLine, otArrow, otRect, otEllipse, otData, otBarcode, otZipBarcode,
        // otImage, otWordArt, otFxLabel, otClipArt, otRoundRect, otGradRect, otTable, otCalClipArt,
        // otCDDisc, otDF, otAutoCD, otCustomWord and otVLabel get their makers with their classes.
        return t;
    }();
    return table;
}

} // namespace

namespace objects {

std::unique_ptr<TVLGraphic> CreateGraphic(TObjectType kind, TVLObjectHost* designer) {
    if (kind >= kObjectTypeCount) return nullptr;
    const Maker make = makers()[kind];
    return make ? make(designer) : nullptr;
}

std::unique_ptr<TVLGraphic> CreateGraphicFromByte(std::uint8_t kind, TVLObjectHost* designer) {
    const std::optional<TObjectType> type = ObjectTypeFromByte(kind);
    return type ? CreateGraphic(*type, designer) : nullptr;
}

} // namespace objects
