/*
 * Reads and writes the regular-sheet records the editor works on in the catalogue. ReadSheetRec
 * walks one section through a RecReader. RecReader keeps a field's default whenever its key is
 * empty, unparsable or out of range, and adds a message to the problem list. WriteSheetRec
 * validates the code and geometry through CheckSheetRec and refuses mixed sections. It then moves
 * a chosen picture into the image folder before writing any key. CopySheetGeometry lets the
 * geometry check run on a sheet record.
 */
#include "sheet/sheetrec.h"

#include "platform/inifile.h"
#include "platform/readfile.h"
#include "platform/savefile.h"
#include "sheet/sheetcatalogue.h"
#include "sheet/sheetinfo.h"
#include "sheet/sheetnumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace sheet {

namespace {

// Reads the keys of one section into a record, noting every key that keeps its default.
class RecReader {
public:
    // Holds references to the catalogue, the code and the problem list, so it must not outlive the
    // caller's objects.
    RecReader(const platform::IniFile& ini, const QString& code, QStringList& problems)
        : ini_(ini), code_(code), problems_(problems) {}

    // A missing key reads as an empty text, which the typed readers then report as having no
    // value.
    QString text(const char* key) const {
        return ini_.readString(code_, QString::fromLatin1(key), QString()).trimmed();
    }

    void length(const char* key, long double& value, long double low, long double high) {
        const QString t = text(key);
        const std::optional<long double> v = ParseSheetDecimal(t);
        // Both bounds are inclusive, so a length of exactly 0 passes the range 0 ..
        // kMaxEditorLength.
        if (v && *v >= low && *v <= high)
            value = *v;
        else
            note(key, t);
    }

    void integer(const char* key, int& value, int low, int high) {
        const QString t = text(key);
        const std::optional<std::int32_t> v = ParseSheetInteger(t);
        if (v && *v >= low && *v <= high)
            value = *v;
        else
            note(key, t);
    }

    void colour(const char* key, QString& value) {
        const QString t = text(key);
        // A colour is kept as the catalogue's own text once it parses as an integer, so
        // "$00FFFFFF" is stored unchanged.
        if (ParseSheetInteger(t))
            value = t;
        else
            note(key, t);
    }

private:
    void note(const char* key, const QString& found) {
        problems_ << (found.isEmpty()
                          ? QStringLiteral("%1: 값이 없어 기본값을 보여줍니다.").arg(QLatin1String(key))
                          : QStringLiteral("%1: \"%2\"은(는) 쓸 수 없는 값이라 기본값을 보여줍니다.")
                                .arg(QLatin1String(key), found));
    }

    const platform::IniFile& ini_;
    const QString& code_;
    QStringList& problems_;
};

} // namespace

QString ShortestSheetNumber(long double value) {
    // The value goes through double, and QString::number ignores the locale, so 2.5 writes as
    // "2.5" and 210 as "210".
    return QString::number(static_cast<double>(value), 'g', QLocale::FloatingPointShortest);
}

SheetRecRead ReadSheetRec(const platform::IniFile& catalogue, const QString& code, const QString& imageDir) {
    SheetRecRead read;
    // A code the catalogue does not have yet is a new sheet: the defaults, nothing to report.
    if (!catalogue.sectionExists(code)) return read;
    TSheetRec& r = read.Rec;
    RecReader in(catalogue, code, read.Problems);
    r.LabelName = in.text("LABL_NAME");
    r.LabelDescription = in.text("LABL_DESC");
    r.SheetCode = in.text("SHET_CODE");
    in.colour("SHET_COLR", r.SheetColor);
    in.length("SHET_WIDT", r.SheetWidth, 0, kMaxEditorLength);
    in.length("SHET_HIGT", r.SheetHeight, 0, kMaxEditorLength);
    // WriteSheetRec treats LABL_TYPE 3 as a picture sheet.
    in.integer("LABL_TYPE", r.LabelType, 1, 3);
    in.colour("LABL_COLR", r.LabelColor);
    // Each grid count must lie between 1 and kMaxEditorLabelCount; their product is checked only
    // when writing.
    in.integer("LABL_ROWS", r.LabelRows, 1, kMaxEditorLabelCount);
    in.integer("LABL_COLS", r.LabelCols, 1, kMaxEditorLabelCount);
    const std::pair<const char*, long double TSheetRec::*> lengths[] = {
        {"MAGN_LEFT", &TSheetRec::LeftMargin}, {"MAGN_RIGT", &TSheetRec::RightMargin},
        {"MAGN_TOPX", &TSheetRec::TopMargin},  {"MAGN_BOTM", &TSheetRec::BottomMargin},
        {"DIST_ROWS", &TSheetRec::DistRows},   {"DIST_COLS", &TSheetRec::DistCols},
        {"ROND_WIDT", &TSheetRec::RoundWidth}, {"ROND_HIGT", &TSheetRec::RoundHeight}};
    for (const auto& [key, member] : lengths) in.length(key, r.*member, 0, kMaxEditorLength);
    // Only picture sheets need these keys.
    if (const QString kind = in.text("IMAG_GUBN"); !kind.isEmpty())
        in.integer("IMAG_GUBN", r.ImageKind, 0, 9);
    r.ImagePath = in.text("IMAG_PATH");
    // Only kind-1 paths are resolved against the image folder; other kinds keep the catalogue text
    // as it is.
    if (r.ImageKind == 1 && !r.ImagePath.isEmpty()) r.ImagePath = QDir(imageDir).filePath(r.ImagePath);
    in.integer("HOLE_TYPE", r.HoleType, 0, 2);
    const std::pair<const char*, long double TSheetRec::*> hole[] = {{"HOLE_LEFT", &TSheetRec::HoleLeft},
                                                                     {"HOLE_TOPX", &TSheetRec::HoleTop},
                                                                     {"HOLE_WIDT", &TSheetRec::HoleWidth},
                                                                     {"HOLE_HIGT", &TSheetRec::HoleHeight}};
    for (const auto& [key, member] : hole)
        if (r.HoleType != 0 || !in.text(key).isEmpty()) in.length(key, r.*member, 0, kMaxEditorLength);
    return read;
}

QString CheckSheetRec(const TSheetRec& rec, const QString& code) {
    if (code.trimmed().isEmpty()) return QStringLiteral("제품 코드가 비어 있습니다.");
    // The code becomes an INI section name, so a "]" would end the section header and a "=" would
    // split a key from its value.
    if (code.contains(u']') || code.contains(u'='))
        return QStringLiteral("제품 코드에는 \"]\"와 \"=\"를 쓸 수 없습니다.");
    // Widened before multiplying, so large counts cannot overflow: 25 x 20 passes, 25 x 21 does
    // not.
    if (static_cast<long long>(rec.LabelRows) * rec.LabelCols > MaxSheetLabels)
        return QStringLiteral("라벨 수(가로 %1 x 세로 %2)는 %3개를 넘을 수 없습니다.")
            .arg(rec.LabelRows)
            .arg(rec.LabelCols)
            .arg(MaxSheetLabels);
    // What the sheet chooser would refuse to load is not written either.
    TVLSheetInfo geometry;
    // A default record supplies every member the geometry check reads but the sheet record does
    // not set.
    CopySheetGeometry(rec, geometry);
    return CheckSheetGeometry(geometry, false);
}

// Copies only the paper size, grid counts, margins and gaps; all other members of into stay as
// they are.
void CopySheetGeometry(const TSheetRec& rec, TVLSheetInfo& into) {
    into.SheetWidth = rec.SheetWidth;
    into.SheetHeight = rec.SheetHeight;
    into.LabelRows = rec.LabelRows;
    into.LabelCols = rec.LabelCols;
    into.LeftMargin = rec.LeftMargin;
    into.RightMargin = rec.RightMargin;
    into.TopMargin = rec.TopMargin;
    into.BottomMargin = rec.BottomMargin;
    into.DistRows = rec.DistRows;
    into.DistCols = rec.DistCols;
}

namespace {

// The picture's name in the image folder; a file from elsewhere is copied there first.
std::optional<QString> PictureInImageFolder(const QString& path, const QString& imageDir, QString* error) {
    const QFileInfo picture(path);
    const QDir folder(imageDir);
    const QString inside = folder.relativeFilePath(picture.absoluteFilePath());
    // A picture already inside the folder is stored by its relative path, such as "shapes/a.png";
    // a path starting with ".." or still absolute lies outside the folder.
    if (!inside.startsWith(QLatin1String("..")) && !QFileInfo(inside).isAbsolute()) return inside;
    const QString target = folder.filePath(picture.fileName());
    // An existing file of the same name is never overwritten; the save fails instead.
    if (QFileInfo::exists(target)) {
        if (error)
            *error =
                QStringLiteral("그림 폴더에 같은 이름의 파일이 이미 있습니다: %1").arg(picture.fileName());
        return std::nullopt;
    }
    // Copied through a synced file of its own, so a failed write leaves no broken picture behind.
    QFile source;
    const bool opened = platform::openRegularFile(source, picture.absoluteFilePath()).Opened();
    const QByteArray bytes = opened ? source.readAll() : QByteArray();
    // A read error, a failed mkpath and a failed write all give the same message, naming the
    // source path.
    if (!opened || source.error() != QFileDevice::NoError || !QDir().mkpath(imageDir) ||
        !platform::writeWholeFile(target, bytes)) {
        if (error) *error = QStringLiteral("그림 파일을 그림 폴더에 넣을 수 없습니다: %1").arg(path);
        return std::nullopt;
    }
    return picture.fileName();
}

} // namespace

namespace {
// The file and the cause when the store gave one.
QString CatalogueWriteError(const platform::IniFile& catalogue) {
    return catalogue.writeError().isEmpty() ? QStringLiteral("%1에 쓸 수 없습니다.").arg(catalogue.path())
                                            : catalogue.writeError();
}
} // namespace

bool WriteSheetRec(platform::IniFile& catalogue, const QString& code, const TSheetRec& rec,
                   const QString& imageDir, QString* error) {
    const QString section = code.trimmed();
    if (const QString problem = CheckSheetRec(rec, section); !problem.isEmpty()) {
        if (error) *error = problem;
        return false;
    }
    // The editor knows the keys of regular sheets only; a mixed sheet's section is left alone.
    if (ParseSheetInteger(catalogue.readString(section, QStringLiteral("LABL_MIXE"), {})).value_or(0) > 0) {
        if (error) *error = QStringLiteral("복합라벨 %1은(는) 여기서 고칠 수 없습니다.").arg(section);
        return false;
    }
    QString imagePath = rec.ImagePath;
    // Only type-3 records with a path get a picture copy; other records write their path text
    // unchanged.
    const bool picture = rec.LabelType == 3 && !imagePath.isEmpty();
    if (picture) {
        const std::optional<QString> name = PictureInImageFolder(imagePath, imageDir, error);
        if (!name) return false;
        imagePath = *name;
    }
    const auto number = [](long double v) { return ShortestSheetNumber(v); };
    // Every key is written on each save; lengths use the shortest round-trip text, and colours the
    // text the record holds.
    const std::pair<const char*, QString> keys[] = {
        {"LABL_DESC", rec.LabelDescription},
        {"SHET_CODE", rec.SheetCode},
        {"SHET_COLR", rec.SheetColor},
        {"SHET_WIDT", number(rec.SheetWidth)},
        {"SHET_HIGT", number(rec.SheetHeight)},
        {"LABL_TYPE", QString::number(rec.LabelType)},
        {"LABL_COLR", rec.LabelColor},
        {"LABL_ROWS", QString::number(rec.LabelRows)},
        {"LABL_COLS", QString::number(rec.LabelCols)},
        {"MAGN_LEFT", number(rec.LeftMargin)},
        {"MAGN_RIGT", number(rec.RightMargin)},
        {"MAGN_TOPX", number(rec.TopMargin)},
        {"MAGN_BOTM", number(rec.BottomMargin)},
        {"DIST_ROWS", number(rec.DistRows)},
        {"DIST_COLS", number(rec.DistCols)},
        {"ROND_WIDT", number(rec.RoundWidth)},
        {"ROND_HIGT", number(rec.RoundHeight)},
        {"IMAG_PATH", imagePath},
        {"HOLE_TYPE", QString::number(rec.HoleType)},
        {"HOLE_LEFT", number(rec.HoleLeft)},
        {"HOLE_TOPX", number(rec.HoleTop)},
        {"HOLE_WIDT", number(rec.HoleWidth)},
        {"HOLE_HIGT", number(rec.HoleHeight)},
    };
    for (const auto& [key, value] : keys)
        if (!catalogue.writeString(section, QString::fromLatin1(key), value)) {
            if (error) *error = CatalogueWriteError(catalogue);
            return false;
        }
    // The loader takes the picture from the image folder only with IMAG_GUBN 1.
    if (picture && !catalogue.writeString(section, QStringLiteral("IMAG_GUBN"), QStringLiteral("1"))) {
        if (error) *error = CatalogueWriteError(catalogue);
        return false;
    }
    return true;
}

} // namespace sheet
