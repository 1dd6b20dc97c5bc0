#include "designer/designopen.h"

#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "files/sessionstream.h"

#include <QImage>

namespace designer {
namespace {

// Whether the document holds label 1's design and nothing else: what one design can keep.
bool OnlyLabelOne(const TVLDesigner& designer) {
    for (int label = 0; label <= MaxSheetLabels; ++label)
        if (label != 1 && designer.LabelHasContent(label)) return false;
    return true;
}

} // namespace

void NewDesign(TVLDesigner& designer) {
    designer.ClearSelection();
    designer.ClearObjects();
    designer.Sheet().MixLBLCount = 0;
    designer.Sheet().MixLBLInfo = {};
    designer.Sheet().SetVisible(false);
    designer.Recorder().ClearUndo();
    // Label 1 on the surface: nothing of a mixed sheet shown before stays for the next design.
    designer.LabelDesigns().Clear();
    for (int label = 0; label <= MaxSheetLabels; ++label) designer.SetLabelThumbnail(label, QImage());
    designer.SetModified(false);
}

void ShowSheetLabel(TVLDesigner& designer, std::uint8_t landscape) {
    const TVLSheetInfo& s = designer.SheetInfo();
    TVLSheet& sheet = designer.Sheet();
    sheet.SetStyle(s.LabelStyle);
    sheet.MixLBLCount = s.MixedLabelCnt;
    sheet.MixLBLInfo = s.MixedLabelInfo;
    sheet.SetBrush({s.LabelColor, platform::bsSolid});
    sheet.SetVisible(true);
    designer.SetShowSheet(true);
    SetOrientation(designer, landscape ? 1 : 0);
}

bool AdoptDesignBlock(TVLDesigner& designer, files::TDesignBlockRead& read, QString* error) {
    NewDesign(designer);
    TVLSheetInfo info = read.Header.Info;
    info.LabelName = read.Header.SheetLabelName;
    designer.SetSheetInfo(info);
    ShowSheetLabel(designer, read.Header.Landscape);

    // Which labels' streams hold today's kind codes: after the block was read, every converted one.
    designer.LabelKindsCurrent = read.LabelKindsCurrent;
    std::vector<files::TLabelEntry> entries;
    if (read.DesignKind == files::kSingleDesignKind) {
        designer.SetDesignKind(designer.ForcedDesignKind ? designer.ForcedDesignKind : 1);
        // One design is label 1's, kept as every label's design is: one stream, groups and all.
        files::TStreamContent content;
        for (const auto& o : read.Objects.Objects) content.Objects.push_back(o.get());
        content.Groups = read.Objects.Groups;
        files::TSessionStream stream;
        if (!content.Objects.empty()) {
            files::TStreamWriteOptions options;
            options.Format.Version = files::kCurrentStreamVersion;
            stream = files::TSessionStream::Of(content, options, error);
            if (stream.IsEmpty()) {
                NewDesign(designer);
                return false;
            }
        }
        // The read objects go before the surface's are made: both at once would take their memory twice.
        content = {};
        read.Objects = {};
        if (!stream.IsEmpty()) entries.push_back({1, stream.Bytes(), stream.Calendar()});
    } else {
        designer.SetDesignKind(designer.ForcedDesignKind ? designer.ForcedDesignKind : 2);
        entries = std::move(read.Labels);
        read.Labels = {};
    }
    if (!designer.LabelDesigns().AdoptEntries(std::move(entries), error)) {
        NewDesign(designer);
        return false;
    }
    designer.ClearSelection();
    designer.Recorder().ClearUndo();
    designer.Recorder().UpdateLabelThumbnail();
    designer.SetModified(false);
    if (designer.AfterLoadFromFile) designer.AfterLoadFromFile(designer);
    return true;
}

bool DesignBlockOf(TVLDesigner& designer, const files::TDesignHeader& header,
                   files::TDesignBlockSource& source, QString* error) {
    source = {};
    source.Header = header;
    std::vector<files::TLabelEntry> entries;
    if (!designer.LabelDesigns().CollectEntries(entries, error)) return false;
    source.DesignKind = files::SavedDesignKind(header, designer.DesignKind());
    source.ObjectOptions = designer.LabelDesigns().WriteOptions();
    if (source.DesignKind == files::kSingleDesignKind) {
        if (OnlyLabelOne(designer)) {
            if (!entries.empty()) source.ObjectsStream = entries.front().Stream;
            return true;
        }
        // More than one design: the labels, each with its own, and the link in the header.
        source.DesignKind = files::SavedDesignKind({}, designer.DesignKind());
    }
    source.Labels = std::move(entries);
    return true;
}

} // namespace designer
