// Creating objects: the kinds the model prepares in particular, objects drawn, pictures given
// and picture files inserted.
#include "designer/designerdrawing.h"
#include "designer/designmodel.h"
#include "objects/barcode.h"
#include "objects/dataobjects.h"
#include "objects/image.h"
#include "objects/textcustomlabel.h"
#include "platform/rounding.h"

#include <cstdlib>

namespace designer {

// Acts only on objects that are TVLCustomLabel; any other object is left as it is. A function
// label wraps only when drawn to a size of its own, and is centred instead when placed at the
// default size.
void DesignModel::PrepareTextObject(TVLGraphic& object, TObjectType kind, bool atDefaultSize) {
    auto* text = dynamic_cast<TVLCustomLabel*>(&object);
    if (text == nullptr) return;
    // A text drawn by a click keeps the default box and wraps in it; a function label centres.
    const bool wraps = kind == otLabel || kind == otData || kind == otDF || kind == otAutoCD ||
                       kind == otVLabel || (!atDefaultSize && kind == otFxLabel);
    if (wraps) {
        text->SetAutoSize(false);
        text->SetWordWrap(true);
        // The selection handles are refreshed here, after auto size and wrapping have changed on
        // the object.
        UpdateHandlesOf(object);
    }
    if (atDefaultSize && kind == otFxLabel) text->SetAlignment(taCenter);
}

// Yields an empty name for any object that is not a TVLData, so callers can ask this of every
// kind.
QString DesignModel::DataFieldName(const TVLGraphic& object) const {
    const auto* data = dynamic_cast<const TVLData*>(&object);
    return data ? data->DataField() : QString();
}

void DesignModel::SetDataSource(TVLDataSource* source) {
    // Setting the same source again notifies nobody.
    if (source == dataSource_) return;
    dataSource_ = source;
    // Each object is checked for both kinds separately, so one that is both a TVLData and a
    // TVLBarcode gets both calls.
    for (TVLGraphic* object : Objects()) {
        if (auto* data = dynamic_cast<TVLData*>(object)) data->DataSourceChanged();
        if (auto* barcode = dynamic_cast<TVLBarcode*>(object)) barcode->DataActiveChanged();
    }
}

void DesignModel::SetPictureFitMode(TVLGraphic& object, int fitMode) {
    if (auto* image = dynamic_cast<TVLImage*>(&object)) image->FitMode = fitMode;
}

void DesignModel::ApplySuppliedPicture(TVLGraphic& object, bool pending) {
    auto* image = dynamic_cast<TVLImage*>(&object);
    if (image == nullptr) return;
    // With pending set, the picture goes through TakePendingPicture, as AddPictureObject does
    // before the object's Execute; otherwise it is set at once. Objects that are not pictures are
    // ignored.
    if (pending)
        image->TakePendingPicture(suppliedPicture_);
    else
        image->SetPicture(suppliedPicture_);
}

// ===== Creating objects.

void DesignModel::ShowNewObject(TVLGraphic& object, bool redrawThumbnail) {
    object.SetVisible(true);
    SelectOnly(TDesignItem::Of(&object));
    SetModified(true);
    if (redrawThumbnail) UpdateLabelThumbnail();
    // The add step is recorded last, once the object is visible and selected and the design is
    // marked modified.
    recorder_->RecordAddUndo(object);
}

TVLGraphic* DesignModel::AddObject(TObjectType kind, const platform::GdiRect& rect) {
    std::unique_ptr<TVLGraphic> created = CreateObject(kind);
    // A kind that cannot be created yields nothing, and nothing is adopted.
    if (!created) return nullptr;
    TVLGraphic* object = created.get();
    // The object takes part in its own Execute as a child of the designer.
    AdoptObject(std::move(created));
    if (!object->Execute(kExecuteDrawn)) {
        // A failed Execute frees the adopted object again, so the design keeps no half-made
        // object.
        FreeObject(object);
        return nullptr;
    }
    platform::GdiRect r = rect;
    // Take a default of 30 mm by 20 mm: a data object drawn exactly 30 mm wide, whose field asks
    // for double size, grows from its top-left corner to 60 mm by 40 mm.
    if (kind == otData && std::abs(rect.right - rect.left) == MmToPx(DefaultObjectSize(otData).Width) &&
        DataFieldWantsDoubleSize(DataFieldName(*object))) {
        const TDefaultObjectSize size = DefaultObjectSize(otData);
        r.right = r.left + MmToPx(2 * size.Width);
        r.bottom = r.top + MmToPx(2 * size.Height);
    }
    object->SetBoundsFromRect(r);
    PrepareTextObject(*object, kind, false);
    ShowNewObject(*object, true);
    return object;
}

TVLGraphic* DesignModel::AddPictureObject(const TVLPicture& picture, TObjectType kind) {
    const QSize client = ClientSize();
    // The picture box is 200 by 160 pixels, centred in the client area: a client of 800 by 600
    // gives the rect 300, 220 to 500, 380.
    const int left = client.width() / 2 - 100;
    const int top = client.height() / 2 - 80;
    suppliedPicture_ = picture;
    hasSuppliedPicture_ = true;
    std::unique_ptr<TVLGraphic> created = CreateObject(kind);
    if (!created) return nullptr;
    ApplySuppliedPicture(*created, true);
    TVLGraphic* object = AdoptObject(std::move(created));
    if (!object->Execute(kExecuteStartEdit)) {
        FreeObject(object);
        return nullptr;
    }
    object->SetBoundsFromRect({left, top, left + 200, top + 160});
    ShowNewObject(*object, false);
    return object;
}

TVLGraphic* DesignModel::InsertImageFile(const QString& fileName, int fitMode, long double x, long double y,
                                         long double width, long double height) {
    // Negative arguments mean defaults: the default image size for width and height, and 10 for x
    // and y. Width and height go through MmToPx, while x and y are only rounded to pixels.
    if (width < 0) width = DefaultObjectSize(otImage).Width;
    if (height < 0) height = DefaultObjectSize(otImage).Height;
    if (x < 0) x = 10;
    if (y < 0) y = 10;
    const int left = platform::RoundPixel(x);
    const int top = platform::RoundPixel(y);
    std::unique_ptr<TVLGraphic> created = CreateObject(otImage);
    if (!created) return nullptr;
    SetPictureFitMode(*created, fitMode);
    TObjectRect placed;
    // A file that is not a picture we can read creates nothing.
    if (!created->LoadFromFile(fileName, placed)) return nullptr;
    // Only a loaded picture is adopted; on failure the created object is destroyed with its
    // unique_ptr, and the design is unchanged.
    TVLGraphic* object = AdoptObject(std::move(created));
    object->SetBoundsFromRect({left, top, left + MmToPx(width), top + MmToPx(height)});
    ShowNewObject(*object, true);
    return object;
}

} // namespace designer
