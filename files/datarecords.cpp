// The own parts of the text kinds whose text comes from outside: data field, folder listing and
// track list.
#include "files/kindparts.h"
#include "files/textpart.h"
#include "objects/dataobjects.h"

namespace files::parts {
namespace {

// The field name, then the text part; the text is the field's and is not stored.
bool WriteData(TRecordOut& out, const TVLGraphic& object) {
    const auto* data = dynamic_cast<const TVLData*>(&object);
    if (!data) return false;
    out.Out.string(data->DataField());
    WriteTextPart(out, *data);
    return true;
}

bool ReadData(TRecordIn& in, TVLGraphic& object) {
    TVLData* data = ObjectAs<TVLData>(in, object, "data object");
    if (!data) return false;
    const QString field = in.In.string();
    if (!in.Check("a data field name")) return false;
    if (!ReadTextPart(in, *data, true)) return false;
    data->SetDataField(field);
    return true;
}

void FinishData(TVLGraphic& object) {
    if (auto* data = dynamic_cast<TVLData*>(&object)) data->LoadedData();
}

// The listing or track list as text, then the text part.
bool WriteListing(TRecordOut& out, const TVLGraphic& object) {
    const auto* listing = dynamic_cast<const objects::TListingLabel*>(&object);
    if (!listing) return false;
    out.Out.string(listing->Caption);
    WriteTextPart(out, *listing);
    return true;
}

bool ReadListing(TRecordIn& in, TVLGraphic& object) {
    auto* listing = ObjectAs<objects::TListingLabel>(in, object, "listing object");
    if (!listing) return false;
    const QString text = in.In.string();
    if (!in.Check("a listing text")) return false;
    listing->Caption = text;
    return ReadTextPart(in, *listing, true);
}

void FinishListing(TVLGraphic& object) {
    if (auto* label = dynamic_cast<TVLCustomLabel*>(&object)) label->Loaded();
}

} // namespace

TKindPart DataPart(TObjectType kind) {
    switch (kind) {
    case otData:
        return {WriteData, ReadData, FinishData};
    case otDF:
    case otAutoCD:
        return {WriteListing, ReadListing, FinishListing};
    default:
        return {};
    }
}

} // namespace files::parts
