#pragma once
// The design header: the label sheet a design is made for, its orientation and its data link.
#include "platform/binstream.h"
#include "sheet/sheetinfo.h"

#include <QString>
#include <cstdint>

namespace files {

struct TDesignHeader {
    // The three name strings of the designer's sheet: sheet code (the brand), label description
    // and label name. The label name is also the record's LabelName after a read.
    QString SheetBrand;
    QString SheetDescription;
    QString SheetLabelName;
    // The sheet record; its LabelName, ShadowColor and FirstLabelPos are not stored.
    TVLSheetInfo Info;
    std::uint8_t Landscape = 0; // 0 portrait, 1 landscape
    // The data link, carried only. DataFileName is empty unless a data source is open.
    QString DataCaption;
    QString DataFileName;
    std::int32_t DataInt1 = 0;
    std::int32_t DataInt2 = 0;
    QString DataText;

    // The design is linked to a data source.
    bool DataLinked() const { return !DataFileName.isEmpty(); }
};

// The label name as stored: a leading maker's name and the blank after it ("VELMORA 7392") are
// dropped; any other text is stored unchanged.
QString StoredLabelName(const QString& labelName);

// The mixed-label count and lists are stored from version 301 on.
void WriteDesignHeader(platform::BinWriter& w, const TDesignHeader& header, std::uint16_t version);
// False, with a message, when the data ends inside the header or the sheet cannot exist (label
// counts below 0 or above the 500 a design can hold). Lengths that are not finite read as 0, and
// lengths are kept within a kilometre.
// The previous generation's header (version6) has LabelGubun from version 150 on ("Labels" before),
// ClipAdjustX, ClipAdjustY and ProtectCode above version 129, and no mixed labels.
bool ReadDesignHeader(platform::BinReader& r, std::uint16_t version, TDesignHeader& header, QString& error,
                      bool version6 = false);

// Labels of the design's sheet, 0 .. 500.
int DesignLabelCount(const TDesignHeader& header);

} // namespace files
