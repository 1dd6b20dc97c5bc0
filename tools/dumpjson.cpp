/*
 * Turns a design file or a clip file into indented JSON on a FILE stream. DumpFile chooses the
 * reader from the file's name and first bytes, reads everything, and only then writes through a
 * JsonWriter. WriteStream writes each object stream, passing each object to ObjectJson, which
 * builds the members every object has and lets AddKindFields add those of its kind. The keys
 * DumpFile and WriteStream write by hand come in alphabetical order, matching the order
 * JsonMembers and QJsonObject give their own keys. WriteDone flushes the output and turns a failed
 * write or flush into the error message.
 */
#include "tools/dumpjson.h"

#include "files/sessionstream.h"
#include "platform/filefault.h"

#include "objects/barcode.h"
#include "objects/barcodesymbology.h"
#include "objects/cddisc.h"
#include "objects/customword.h"
#include "objects/dataobjects.h"
#include "objects/ellipse.h"
#include "objects/fxlabel.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/table.h"
#include "objects/textcustomlabel.h"
#include "objects/wordart.h"
#include "objects/zipbarcode.h"
#include "platform/readfile.h"
#include "tools/jsonwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <cerrno>
#include <cstdio>

namespace tools {
namespace {

// Only narrows the long double to the double a JSON number holds; no scaling happens here, so
// values keep the unit the objects store.
double Mm(long double value) {
    return static_cast<double>(value);
}

QString Color(platform::TColor color) {
    // Eight zero-padded hex digits after "$", upper-cased afterwards: 0xFF gives "$000000FF".
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

const char* PictureKindName(TPictureKind kind) {
    switch (kind) {
    case kPictureNone:
        return "none";
    case kPictureBitmap:
        return "bitmap";
    case kPictureIcon:
        return "icon";
    case kPictureMetafile:
        return "metafile";
    case kPictureJpeg:
        return "jpeg";
    case kPictureGif:
        return "gif";
    case kPicturePng:
        return "png";
    }
    // Reached only for a value that none of the cases names.
    return "unknown";
}

JsonMembers FontJson(const platform::GdiFont& font) {
    return JsonMembers{
        {"name", font.name}, {"size", font.size()}, {"color", Color(font.color)}, {"style", font.style}};
}

// rows true walks the list's rows, false its columns; each becomes one object of four members, in
// index order.
std::vector<JsonMembers> TableLinesJson(const TVLTableList& list, bool rows) {
    std::vector<JsonMembers> lines;
    for (int i = 0, n = rows ? list.RowCount() : list.ColCount(); i < n; ++i) {
        const TVLTableItem& item = rows ? list.Row(i) : list.Col(i);
        lines.push_back({{"fixed", item.Fixed},
                         {"size", Mm(item.Size)},
                         {"transparent", item.Transparent},
                         {"color", Color(item.Color)}});
    }
    return lines;
}

// The fields of the text part every text kind stores.
void AddTextFields(const TVLCustomLabel& text, JsonMembers& json) {
    // A memo gets no "text" member; every other text kind writes its caption.
    if (text.ObjectType() != otMemo) json.Add("text", text.Caption);
    json.Add("font", FontJson(text.Font()));
    json.Add("alignment", text.Alignment);
    json.Add("layout", text.Layout);
    json.Add("autoSize", text.AutoSize);
    json.Add("wordWrap", text.WordWrap);
    json.Add("wordWrapGubun", text.WordWrapGubun);
    json.Add("wordWrapBase", text.WordWrapBase);
    json.Add("rowDist", Mm(text.RowDist));
    json.Add("transparent", text.Transparent);
    json.Add("color", Color(text.Color));
    json.Add("vlFontStyle", text.VLFontStyle);
}

// The fields each kind adds to the common part, as its record stores them.
void AddKindFields(const TVLGraphic& object, JsonMembers& json) {
    // Text fields are added apart from the chain below, so a text kind that also matches a branch
    // gets both sets. In the chain only the first matching cast adds fields, so a class derived
    // from one listed earlier gets the earlier branch's fields only, and the branch order matters.
    if (const auto* text = dynamic_cast<const TVLCustomLabel*>(&object)) AddTextFields(*text, json);
    if (const auto* fx = dynamic_cast<const TVLFxLabel*>(&object)) {
        json.Add("tokenStr", fx->TokenStr);
        json.Add("startNo", fx->StartNo);
        json.Add("endNo", fx->EndNo);
        json.Add("stepNo", fx->StepNo);
        json.Add("spareInt", fx->SpareInt);
        json.Add("digits", fx->Digits);
        json.Add("spareFlag", fx->SpareFlag);
    } else if (const auto* art = dynamic_cast<const TVLWordArt*>(&object)) {
        json.Add("wordartType", art->WordartType);
        json.Add("angle", art->Angle);
        json.Add("rotateAngle", art->RotateAngle);
        json.Add("arcDirection", art->ArcDirection);
        json.Add("showGuide", art->ShowGuide);
        json.Add("shadow", JsonMembers{{"show", art->ShowShadow},
                                       {"color", Color(art->ShadowColor)},
                                       {"angle", art->ShadowAngle},
                                       {"distance", Mm(art->ShadowDistance)}});
        json.Add("shadow3D", JsonMembers{{"show", art->Shadow3D},
                                         {"color", Color(art->Shadow3DColor)},
                                         {"steps", art->Total3DStep}});
    } else if (const auto* word = dynamic_cast<const TVLCustomWord*>(&object)) {
        json.Add("customWordType", word->CustomWordType);
        json.Add("angle", word->Angle);
        json.Add("rotateAngle", word->RotateAngle);
        json.Add("arcDirection", word->CWArcDirection);
        json.Add("showGuide", word->ShowGuide);
    } else if (const auto* data = dynamic_cast<const TVLData*>(&object)) {
        json.Add("dataField", data->DataField());
    } else if (const auto* barcode = dynamic_cast<const TVLBarcode*>(&object)) {
        json.Add("dataGubun", barcode->DataGubun);
        json.Add("dataField", barcode->DataField());
        json.Add("typBarCode", barcode->TypBarCode);
        // The readable name of the symbology goes beside its number.
        json.Add("typeName", objects::BarcodeTypeName(barcode->TypBarCode));
        json.Add("barcodeText", barcode->BarcodeText);
        json.Add("showLabels", barcode->ShowLabels);
        json.Add("transparent", barcode->Transparent);
        json.Add("backgroundColor", Color(barcode->BackgroundColor));
        json.Add("linesColor", Color(barcode->LinesColor));
        json.Add("font", FontJson(barcode->BarcodeFont));
        // Cast to double so they take JsonText's double form, which writes whole values below 2^53
        // as integers and any other value in shortest 'g' form.
        json.Add("startNo", static_cast<double>(barcode->StartNo));
        json.Add("endNo", static_cast<double>(barcode->EndNo));
        json.Add("stepNo", static_cast<double>(barcode->StepNo));
        json.Add("prefix", barcode->Prefix);
        json.Add("suffix", barcode->Suffix);
        json.Add("numberWidth", barcode->NumberWidth);
        json.Add("paddingZero", barcode->PaddingZero);
        json.Add("angle", barcode->Angle);
        json.Add("startStopLines", barcode->StartStopLines);
    } else if (const auto* zip = dynamic_cast<const TVLZipBarcode*>(&object)) {
        json.Add("dataGubun", zip->DataGubun);
        json.Add("dataField", zip->DataField);
        json.Add("zipCode", zip->ZipCode());
        json.Add("transparent", zip->Transparent);
        json.Add("backColor", Color(zip->BackColor));
        json.Add("barColor", Color(zip->BarColor));
    } else if (const auto* table = dynamic_cast<const TVLTable*>(&object)) {
        // Both lists come from the same table list; the flag picks rows or columns.
        json.Add("rows", TableLinesJson(table->TableList(), true));
        json.Add("cols", TableLinesJson(table->TableList(), false));
    } else if (const auto* line = dynamic_cast<const TVLLine*>(&object)) {
        json.Add("lineDirection", line->LineDirection);
        json.Add("startArrow",
                 JsonMembers{{"style", line->StartArrowStyle}, {"size", Mm(line->StartArrowSize)}});
        json.Add("endArrow", JsonMembers{{"style", line->EndArrowStyle}, {"size", Mm(line->EndArrowSize)}});
    } else if (const auto* rect = dynamic_cast<const TVLRect*>(&object)) {
        json.Add("roundWidth", Mm(rect->RoundWidth));
        json.Add("roundHeight", Mm(rect->RoundHeight));
    } else if (const auto* grad = dynamic_cast<const TVLGradRect*>(&object)) {
        json.Add("startColor", Color(grad->StartColor()));
        json.Add("endColor", Color(grad->EndColor()));
        json.Add("direction", grad->Direction());
        json.Add("precision", grad->Precision());
        json.Add("showFrame", grad->ShowFrame());
    } else if (const auto* disc = dynamic_cast<const TVLCDDisc*>(&object)) {
        json.Add("cdStyle", disc->CDStyle());
        json.Add("cdLeft", Mm(disc->CDLeft()));
        json.Add("cdTop", Mm(disc->CDTop()));
        json.Add("cdWidth", Mm(disc->CDWidth()));
        json.Add("cdHeight", Mm(disc->CDHeight()));
        json.Add("cdRWidth", Mm(disc->CDRWidth()));
        json.Add("cdRHeight", Mm(disc->CDRHeight()));
        json.Add("holeSize", Mm(disc->HoleSize()));
    } else if (const auto* image = dynamic_cast<const TVLImage*>(&object)) {
        const TVLPicture& picture = image->Picture();
        // "bytes" is the size of the stored data, whether or not it decoded.
        JsonMembers pictureJson{{"kind", PictureKindName(picture.Kind())},
                                {"bytes", static_cast<qint64>(picture.Data().size())},
                                {"decoded", picture.IsDecoded()},
                                {"width", picture.Width()},
                                {"height", picture.Height()}};
        // A picture a bound leaves out says why.
        if (picture.LeftOut() == objects::TPictureLeftOut::kTooLarge ||
            picture.LeftOut() == objects::TPictureLeftOut::kTooComplex)
            pictureJson.Add("leftOut", objects::PictureLeftOutText(picture.LeftOut()));
        // JPEG options are written only for a picture of JPEG kind.
        if (picture.Kind() == kPictureJpeg) {
            const objects::TJpegOptions& o = picture.JpegOptions();
            pictureJson.Add("jpeg", JsonMembers{{"pixelFormat", o.PixelFormat},
                                                {"scale", o.Scale},
                                                {"grayscale", o.Grayscale},
                                                {"performance", o.Performance},
                                                {"progressiveDisplay", o.ProgressiveDisplay}});
        }
        // Add turns pictureJson into text at this call, so every member of the picture must be
        // added before it.
        json.Add("picture", pictureJson);
        json.Add("fitMode", image->FitMode);
        json.Add("clipArt", image->IsClipArt());
        json.Add("calendarClipArt", image->IsCalendarClipArt());
    }
}

// A stream's members, sorted by key as a JsonMembers would hold them; label 0 and above adds its
// number.
void WriteStream(JsonWriter& json, const files::TObjectStream& stream, int label = -1) {
    json.BeginObject();
    json.Key("groups");
    json.BeginArray();
    for (const files::TGroupRecord& record : stream.Groups) {
        json.BeginArray();
        // Each record becomes an inner array of [GroupId, ParentId] pairs.
        for (const files::TStreamGroup& pair : record) json.Value(QJsonArray{pair.GroupId, pair.ParentId});
        json.EndArray();
    }
    json.EndArray();
    // The default -1 leaves the key out; clip files and single designs call without a label.
    if (label >= 0) {
        json.Key("label");
        json.Value(label);
    }
    json.Key("objects");
    json.BeginArray();
    // JsonWriter::Value indents each object's members to the current level.
    for (const auto& object : stream.Objects) json.Value(ObjectJson(*object));
    json.EndArray();
    json.Key("versionWord");
    json.Value(stream.HasVersionWord);
    json.EndObject();
}

// A failed write inside the writer gives its recorded errno; otherwise the output is flushed, and
// a failing flush or an error flag already set on the stream gives errno as the cause.
bool WriteDone(const JsonWriter& json, std::FILE* out, QString& error) {
    int cause = json.Error();
    if (json.Ok()) {
        // Cleared so a failure that sets no errno gives 0, not a value left by an earlier call.
        errno = 0;
        if (std::fflush(out) == 0 && !std::ferror(out)) return true;
        cause = errno;
    }
    error = QStringLiteral("출력을 쓰지 못했습니다: %1").arg(platform::FileFaultText(cause));
    return false;
}

// The little-endian word a stream starts with.
std::uint16_t StreamWordOf(const QByteArray& head) {
    // The first byte is the low one: bytes 0x34 0x12 give 0x1234. The byte casts keep a char above
    // 0x7F from sign-extending; the caller checks for two bytes first.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(head[0]) | static_cast<std::uint8_t>(head[1])
                                                                               << 8);
}

const char* FormatName(files::TDesignFileFormat format) {
    switch (format) {
    case files::TDesignFileFormat::kNotMakerFile:
        return "none";
    case files::TDesignFileFormat::kVersion5:
        return "version 5";
    case files::TDesignFileFormat::kVersion6:
        return "version 6";
    case files::TDesignFileFormat::kContainer:
        return "container";
    case files::TDesignFileFormat::kOlder7:
        return "version 7 without container";
    }
    // A value none of the cases names reads as "none", the same as a file of no known format.
    return "none";
}

} // namespace

// The members of every object; JsonMembers sorts them by key when the text is made, so the order
// they are listed in does not reach the output.
JsonMembers ObjectJson(const TVLGraphic& object) {
    JsonMembers json{
        {"kind", files::ObjectKindName(object.ObjectType())},
        {"left", Mm(object.ObjectLeft())},
        {"top", Mm(object.ObjectTop())},
        {"width", Mm(object.ObjectWidth())},
        {"height", Mm(object.ObjectHeight())},
        {"penWidth", Mm(object.PenWidth())},
        {"pen", JsonMembers{{"color", Color(object.Pen().Color)}, {"style", object.Pen().Style}}},
        {"brush", JsonMembers{{"color", Color(object.Brush().color)}, {"style", object.Brush().style}}},
        {"lineFollowsFill", object.LineFollowsFill},
        {"groupId", object.GroupId},
        {"savedInt", object.SavedInt},
        {"locked", object.Locked},
        {"layerTag", object.LayerTag},
    };
    AddKindFields(object, json);
    return json;
}

// QJsonObject keeps its keys sorted. "margins" is left, top, right, bottom; "hole" is left, top,
// width, height.
QJsonObject SheetJson(const files::TDesignHeader& header) {
    const TVLSheetInfo& s = header.Info;
    return QJsonObject{
        {"brand", header.SheetBrand},
        {"description", header.SheetDescription},
        {"labelName", header.SheetLabelName},
        {"labelDescription", s.LabelDescription},
        {"labelStyle", s.LabelStyle},
        {"labelGubun", s.LabelGubun},
        {"sheetCode", s.SheetCode},
        {"sheetWidth", Mm(s.SheetWidth)},
        {"sheetHeight", Mm(s.SheetHeight)},
        {"roundWidth", Mm(s.RoundWidth)},
        {"roundHeight", Mm(s.RoundHeight)},
        {"sheetColor", Color(s.SheetColor)},
        {"labelColor", Color(s.LabelColor)},
        {"labelRows", s.LabelRows},
        {"labelCols", s.LabelCols},
        {"margins", QJsonArray{Mm(s.LeftMargin), Mm(s.TopMargin), Mm(s.RightMargin), Mm(s.BottomMargin)}},
        {"distRows", Mm(s.DistRows)},
        {"distCols", Mm(s.DistCols)},
        {"imagePath", s.ImagePath},
        {"holeStyle", s.HoleStyle},
        {"hole", QJsonArray{Mm(s.HoleLeft), Mm(s.HoleTop), Mm(s.HoleWidth), Mm(s.HoleHeight)}},
        {"holeRound", QJsonArray{Mm(s.HoleRoundWidth), Mm(s.HoleRoundHeight)}},
        {"clipAdjust", QJsonArray{Mm(s.ClipAdjustX), Mm(s.ClipAdjustY)}},
        {"protectCode", s.ProtectCode},
        {"mixedLabelCount", s.MixedLabelCnt},
        {"landscape", header.Landscape},
        {"dataCaption", header.DataCaption},
        {"dataFileName", header.DataFileName},
        {"dataInt1", header.DataInt1},
        {"dataInt2", header.DataInt2},
        {"dataText", header.DataText},
    };
}

// QFileInfo::suffix is the part after the last dot, compared without case: "a.DGT" matches,
// "a.dgo.bak" does not.
bool IsDesignFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("dgo"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("dgt"), Qt::CaseInsensitive) == 0;
}

bool DumpFile(const QString& path, std::FILE* out, QString& error, QString* unread) {
    QFile file;
    // A path that does not open as a regular file is refused with the reason the opener gives.
    if (const platform::TReadOpen open = platform::openRegularFile(file, path); !open.Opened()) {
        error = platform::CannotReadFileText(path, platform::readRefusalText(open));
        return false;
    }
    // At most 46 bytes; a shorter file gives a shorter head, which the checks below take as it is.
    const QByteArray head = file.read(46);
    const files::TStreamReadOptions objects; // no designer: positions relative to the label
    // A ".dgo" or ".dgt" name skips the clip branch even without the maker's header, so
    // ReadDesignFile reports why it does not read.
    if (!IsDesignFileName(path) &&
        files::DesignFileFormatOf(head) == files::TDesignFileFormat::kNotMakerFile) {
        // A clip file starts with the version word every written stream starts with.
        if (head.size() < 2 || StreamWordOf(head) != files::kCurrentStreamVersion) {
            error = QStringLiteral("디자인 파일도 클립 파일도 아닙니다: 개체 스트림의 버전 값으로 시작하지 "
                                   "않습니다.");
            return false;
        }
        // Back to the start, since the stream reader reads the version word as part of the stream.
        file.seek(0);
        const files::TStreamRead read = files::ReadObjectStream(file, -1, objects);
        file.close();
        // Nothing has been written yet, since the writer is made only after a good read.
        if (!read.Ok) {
            error = QStringLiteral("디자인 파일도 클립 파일도 아닙니다: %1").arg(read.Error);
            return false;
        }
        // Keys content, file, format: alphabetical, like the keys of a JsonMembers.
        JsonWriter json(out);
        json.BeginObject();
        json.Key("content");
        WriteStream(json, read.Stream);
        json.Key("file");
        json.Value(path);
        json.Key("format");
        json.Value("clip");
        json.EndObject();
        return WriteDone(json, out, error);
    }
    // ReadDesignFile is given the path, not this handle, so the handle is closed first.
    file.close();
    files::TDesignBlockReadOptions options;
    options.Objects = objects;
    const files::TDesignFileRead read = files::ReadDesignFile(path, options, {});
    // Any status but kLoaded is a failure carrying the reader's message.
    if (read.Status != files::TDesignFileStatus::kLoaded) {
        error = read.Error;
        return false;
    }
    // Every label is read before anything is written, so a label that does not read gives no output.
    std::vector<files::TStreamRead> labels;
    if (read.Block.DesignKind != files::kSingleDesignKind) {
        files::TStreamReadOptions list = objects;
        // Each label stream is read with the version of the design file that holds it.
        list.Format.Version = read.Version;
        for (const files::TLabelEntry& entry : read.Block.Labels) {
            labels.push_back(files::ReadSessionStream(
                files::TSessionStream::FromStored(entry.Stream, entry.Calendar), list));
            if (!labels.back().Ok) {
                // The first label that fails stops the dump, with its label number before the
                // reader's message.
                error = QStringLiteral("라벨 %1: %2").arg(entry.Label).arg(labels.back().Error);
                return false;
            }
        }
    }
    JsonWriter json(out);
    json.BeginObject();
    // A single design writes its objects as "content"; any other kind writes "labels" instead.
    // Either way the keys stay in alphabetical order.
    if (read.Block.DesignKind == files::kSingleDesignKind) {
        json.Key("content");
        WriteStream(json, read.Block.Objects);
    }
    json.Key("designKind");
    json.Value(read.Block.DesignKind);
    json.Key("file");
    json.Value(path);
    json.Key("format");
    json.Value(FormatName(read.Format));
    if (read.Block.DesignKind != files::kSingleDesignKind) {
        json.Key("labels");
        json.BeginArray();
        for (std::size_t i = 0; i < labels.size(); ++i)
            WriteStream(json, labels[i].Stream, read.Block.Labels[i].Label);
        json.EndArray();
    }
    json.Key("sheet");
    json.Value(SheetJson(read.Block.Header));
    // An offset of 0 or more means reading stopped early; the JSON is still written and the call
    // can still succeed, with the reason handed back only through a non-null unread.
    if (read.Block.UnreadFrom >= 0) {
        json.Key("unreadFrom");
        json.Value(static_cast<qint64>(read.Block.UnreadFrom));
        if (unread) *unread = read.Block.Error;
    }
    json.Key("version");
    json.Value(read.Version);
    json.EndObject();
    // Success depends on the output, since the read already succeeded.
    return WriteDone(json, out, error);
}

} // namespace tools
