#include "tools/dumpjson.h"

#include "objects/cddisc.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/textcustomlabel.h"

#include <QFile>
#include <QJsonArray>

namespace {

double Mm(long double value) {
    return static_cast<double>(value);
}

QString Color(platform::TColor color) {
    return QStringLiteral("$%1").arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

const char* PictureKindName(TPictureKind kind) {
    switch (kind) {
    case picNone:
        return "none";
    case picBitmap:
        return "bitmap";
    case picIcon:
        return "icon";
    case picMetafile:
        return "metafile";
    case picJpeg:
        return "jpeg";
    case picGif:
        return "gif";
    case picPng:
        return "png";
    }
    return "unknown";
}

void AddKindFields(const TVLGraphic& object, QJsonObject& json) {
    if (const auto* text = dynamic_cast<const TVLCustomLabel*>(&object)) {
        if (object.ObjectType() != otMemo) json["text"] = text->Caption;
        const platform::GdiFont& font = text->Font();
        json["font"] = QJsonObject{
            {"name", font.name}, {"size", font.size()}, {"color", Color(font.color)}, {"style", font.style}};
        json["alignment"] = text->Alignment;
        json["layout"] = text->Layout;
        json["autoSize"] = text->AutoSize;
        json["wordWrap"] = text->WordWrap;
        json["wordWrapGubun"] = text->WordWrapGubun;
        json["wordWrapBase"] = text->WordWrapBase;
        json["rowDist"] = Mm(text->RowDist);
        json["transparent"] = text->Transparent;
        json["color"] = Color(text->Color);
        json["vlFontStyle"] = text->VLFontStyle;
    } else if (const auto* line = dynamic_cast<const TVLLine*>(&object)) {
        json["lineDirection"] = line->LineDirection;
        json["startArrow"] =
            QJsonObject{{"style", line->StartArrowStyle}, {"size", Mm(line->StartArrowSize)}};
        json["endArrow"] = QJsonObject{{"style", line->EndArrowStyle}, {"size", Mm(line->EndArrowSize)}};
    } else if (const auto* rect = dynamic_cast<const TVLRect*>(&object)) {
        json["roundWidth"] = Mm(rect->RoundWidth);
        json["roundHeight"] = Mm(rect->RoundHeight);
    } else if (const auto* grad = dynamic_cast<const TVLGradRect*>(&object)) {
        json["startColor"] = Color(grad->StartColor());
        json["endColor"] = Color(grad->EndColor());
        json["direction"] = grad->Direction();
        json["precision"] = grad->Precision();
        json["showFrame"] = grad->ShowFrame();
    } else if (const auto* disc = dynamic_cast<const TVLCDDisc*>(&object)) {
        json["cdStyle"] = disc->CDStyle();
        json["cdLeft"] = Mm(disc->CDLeft());
        json["cdTop"] = Mm(disc->CDTop());
        json["cdWidth"] = Mm(disc->CDWidth());
        json["cdHeight"] = Mm(disc->CDHeight());
        json["holeSize"] = Mm(disc->HoleSize());
    } else if (const auto* image = dynamic_cast<const TVLImage*>(&object)) {
        const TVLPicture& picture = image->Picture();
        json["picture"] = QJsonObject{{"kind", PictureKindName(picture.Kind())},
                                      {"bytes", static_cast<qint64>(picture.Data().size())},
                                      {"decoded", picture.IsDecoded()},
                                      {"width", picture.Width()},
                                      {"height", picture.Height()}};
        json["fitMode"] = image->FitMode;
        json["clipArt"] = image->IsClipArt;
        json["calendarClipArt"] = image->IsCalendarClipArt;
    }
}

QJsonArray GroupsJson(const std::vector<files::TGroupRecord>& groups) {
    QJsonArray records;
    for (const files::TGroupRecord& record : groups) {
        QJsonArray pairs;
        for (const files::TStreamGroup& pair : record) pairs.append(QJsonArray{pair.GroupId, pair.ParentId});
        records.append(pairs);
    }
    return records;
}

const char* FormatName(files::TDesignFileFormat format) {
    switch (format) {
    case files::TDesignFileFormat::NotMakerFile:
        return "none";
    case files::TDesignFileFormat::Version5:
        return "version 5";
    case files::TDesignFileFormat::Version6:
        return "version 6";
    case files::TDesignFileFormat::Container:
        return "container";
    case files::TDesignFileFormat::Older7:
        return "version 7 without container";
    }
    return "none";
}

} // namespace

QJsonObject ObjectJson(const TVLGraphic& object) {
    QJsonObject json{
        {"kind", files::ObjectKindName(object.ObjectType())},
        {"left", Mm(object.ObjectLeft())},
        {"top", Mm(object.ObjectTop())},
        {"width", Mm(object.ObjectWidth())},
        {"height", Mm(object.ObjectHeight())},
        {"penWidth", Mm(object.PenWidth())},
        {"pen", QJsonObject{{"color", Color(object.Pen().Color)}, {"style", object.Pen().Style}}},
        {"brush", QJsonObject{{"color", Color(object.Brush().color)}, {"style", object.Brush().style}}},
        {"lineFollowsFill", object.LineFollowsFill},
        {"groupId", object.GroupId},
        {"savedInt", object.SavedInt},
        {"locked", object.Locked},
        {"layerTag", object.LayerTag},
    };
    AddKindFields(object, json);
    return json;
}

QJsonObject StreamJson(const files::TObjectStream& stream) {
    QJsonArray objects;
    for (const auto& object : stream.Objects) objects.append(ObjectJson(*object));
    return QJsonObject{
        {"versionWord", stream.HasVersionWord}, {"objects", objects}, {"groups", GroupsJson(stream.Groups)}};
}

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

bool DumpFile(const QString& path, QJsonObject& json, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray head = file.read(46);
    file.close();
    const files::TStreamReadOptions objects; // no designer: positions relative to the label
    if (files::DesignFileFormatOf(head) == files::TDesignFileFormat::NotMakerFile) {
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        const files::TStreamRead read = files::ReadObjectStream(file, -1, objects);
        if (!read.Ok) {
            error = QStringLiteral("neither a design file nor a clip file: %1").arg(read.Error);
            return false;
        }
        json = QJsonObject{{"file", path}, {"format", "clip"}, {"content", StreamJson(read.Stream)}};
        return true;
    }
    files::TDesignBlockReadOptions options;
    options.Objects = objects;
    const files::TDesignFileRead read = files::ReadDesignFile(path, options, {});
    if (read.Status != files::TDesignFileStatus::Loaded) {
        error = read.Error;
        return false;
    }
    json = QJsonObject{{"file", path},
                       {"format", FormatName(read.Format)},
                       {"version", read.Version},
                       {"designKind", read.Block.DesignKind},
                       {"sheet", SheetJson(read.Block.Header)}};
    if (read.Block.DesignKind == files::SingleDesignKind) {
        json["content"] = StreamJson(read.Block.Objects);
        return true;
    }
    QJsonArray labels;
    files::TStreamReadOptions list = objects;
    list.Format.Version = read.Version;
    for (const files::TLabelEntry& entry : read.Block.Labels) {
        const files::TStreamRead stream = files::ReadObjectStream(entry.Stream, list);
        if (!stream.Ok) {
            error = QStringLiteral("label %1: %2").arg(entry.Label).arg(stream.Error);
            return false;
        }
        QJsonObject label = StreamJson(stream.Stream);
        label["label"] = entry.Label;
        labels.append(label);
    }
    json["labels"] = labels;
    return true;
}
