/*
 * Connects the main window's sheet names and data link to the designer's open and save functions.
 * DesignHeaderOf builds a design header from the designer's sheet info and orientation, the names
 * and the link. DesignBlockSourceOf passes that header to the designer's block builder for a save.
 * AdoptDesignBlock goes the other way: it copies the header's three name strings out before the
 * designer takes the block.
 */
#include "app/designstore.h"

#include "designer/designer.h"
#include "designer/designopen.h"

namespace app {
files::TDesignHeader DesignHeaderOf(const TVLDesigner& designer, const TSheetNames& names,
                                    const TDataLink& link) {
    files::TDesignHeader header;
    header.SheetBrand = names.Code;
    header.SheetDescription = names.Description;
    header.SheetLabelName = names.LabelName;
    header.Info = designer.SheetInfo();
    // The label name from names replaces the one in the designer's sheet info, so the header's two
    // label name fields agree.
    header.Info.LabelName = names.LabelName;
    header.Landscape = designer.Landscape;
    header.DataCaption = link.Caption;
    header.DataFileName = link.FileName;
    header.DataInt1 = link.Int1;
    header.DataInt2 = link.Int2;
    header.DataText = link.Text;
    return header;
}

bool DesignBlockSourceOf(TVLDesigner& designer, const TSheetNames& names, const TDataLink& link,
                         files::TDesignBlockSource& source, QString* error) {
    return designer::DesignBlockOf(designer, DesignHeaderOf(designer, names, link), source, error);
}

void NewDesign(TVLDesigner& designer) {
    designer::NewDesign(designer);
}

void ShowSheetLabel(TVLDesigner& designer, std::uint8_t landscape) {
    designer::ShowSheetLabel(designer, landscape);
}

bool AdoptDesignBlock(TVLDesigner& designer, files::TDesignBlockRead& read, TSheetNames& names,
                      QString* error) {
    // The names are taken from the header before the designer takes the block, and they are set
    // whatever the result of the adoption.
    names = {read.Header.SheetBrand, read.Header.SheetDescription, read.Header.SheetLabelName};
    return designer::AdoptDesignBlock(designer, read, error);
}

} // namespace app
