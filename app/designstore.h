#pragma once
// The design on the main designer as the design files hold it: the design header made from its
// sheet, names and data link, around the designer's one open and save path (designer/designopen.h).
#include "files/designblock.h"

#include <QString>

class TVLDesigner;

namespace app {

// The three name strings of the designer's label: the sheet code, the label description and the
// label name, taken from the sheet chooser when a sheet is applied and from the header of a design
// that is read.
struct TSheetNames {
    QString Code;
    QString Description;
    QString LabelName;
    bool operator==(const TSheetNames&) const = default;
};

// The data link of a design: the data file and its caption, kept by the main window from the design
// that was opened and handed to the designer before a save.
struct TDataLink {
    QString Caption;
    QString FileName;
    std::int32_t Int1 = 0;
    std::int32_t Int2 = 0;
    QString Text;
};

files::TDesignHeader DesignHeaderOf(const TVLDesigner& designer, const TSheetNames& names,
                                    const TDataLink& link);

// The block a save writes: the header made from the designer's sheet and the link, the labels from
// its document (see designer::DesignBlockOf).
bool DesignBlockSourceOf(TVLDesigner& designer, const TSheetNames& names, const TDataLink& link,
                         files::TDesignBlockSource& source, QString* error = nullptr);

// See designer::NewDesign and designer::ShowSheetLabel.
void NewDesign(TVLDesigner& designer);
void ShowSheetLabel(TVLDesigner& designer, std::uint8_t landscape);

// Puts a block that was read on the designer (designer::AdoptDesignBlock); names gets the header's
// name strings.
bool AdoptDesignBlock(TVLDesigner& designer, files::TDesignBlockRead& read, TSheetNames& names,
                      QString* error = nullptr);

} // namespace app
