/*
 * Reads label sheet definitions and paper-type lists out of the catalogue ini and turns them into
 * checked records. SectionReader walks one section key by key and keeps only the first problem, so
 * the per-area readers (paper, card, grid and hole) can run one after another without checks in
 * between. ReadSheetDefinition decides between a regular and a mixed sheet from LABL_MIXE; the
 * mixed path also pulls the per-label lists through ReadMixedLabelInfo. CheckSheetGeometry runs
 * last, only when every key read cleanly, and any error means no record is returned.
 */
#include "sheet/sheetcatalogue.h"

#include "platform/filefault.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetmixed.h"
#include "sheet/sheetnumber.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace sheet {

namespace {

// Reads the keys of one section and keeps the first thing that was wrong; later reads give defaults.
class SectionReader {
public:
    SectionReader(const platform::IniFile& ini, const QString& section) : ini_(ini), section_(section) {}

    const QString& error() const { return error_; }
    void fail(const QString& text) {
        // Only the first failure is kept, so the text returned names the earliest key that went
        // wrong.
        if (error_.isEmpty()) error_ = text;
    }

    bool has(const char* key) const { return ini_.valueExists(section_, QString::fromLatin1(key)); }
    // Text keys may be missing.
    QString text(const char* key) const {
        // Unlike the number readers, this reads even after a failure and never fails itself.
        return ini_.readString(section_, QString::fromLatin1(key), QString()).trimmed();
    }

    std::int32_t integer(const char* key) {
        // Once a failure is recorded, present gives an empty text and this returns 0 without a
        // second error.
        const QString v = present(key);
        if (!error_.isEmpty()) return 0;
        if (const auto n = ParseSheetInteger(v)) return *n;
        fail(notANumber(key, v));
        return 0;
    }

    // A length; a negative one is refused unless negatives are allowed.
    long double length(const char* key, bool allowNegative = false) {
        const QString v = present(key);
        if (!error_.isEmpty()) return 0;
        const auto n = ParseSheetDecimal(v);
        if (!n) {
            fail(notANumber(key, v));
            return 0;
        }
        // The value is still returned; the recorded error alone keeps the record from being used.
        if (!allowNegative && *n < 0)
            fail(QStringLiteral("%1 값 %2은(는) 0보다 작을 수 없습니다.").arg(QString::fromLatin1(key), v));
        return *n;
    }

    // A colour: the system-colour form (0x800000nn) stays, any other value keeps its low 24 bits.
    platform::TColor colour(const char* key) {
        const std::int32_t c = integer(key);
        const auto bits = static_cast<std::uint32_t>(c);
        // Example: 0x80000005 is kept as it is, while 0x12345678 becomes 0x345678. A negative
        // integer in the file reaches this test as its two's-complement bits.
        if ((bits & 0xFFFFFF00u) == 0x80000000u) return c;
        return static_cast<platform::TColor>(bits & 0x00FFFFFFu);
    }

private:
    QString present(const char* key) {
        if (!error_.isEmpty()) return {};
        // A missing key fails here, yet the empty text is still returned, so the caller checks
        // error_ rather than the text.
        if (!has(key)) fail(QStringLiteral("%1 값이 없습니다.").arg(QString::fromLatin1(key)));
        return text(key);
    }
    static QString notANumber(const char* key, const QString& v) {
        return QStringLiteral("%1 값 \"%2\"은(는) 숫자가 아닙니다.").arg(QString::fromLatin1(key), v);
    }

    const platform::IniFile& ini_;
    QString section_;
    QString error_;
};

// A catalogue that is there but did not read (too large, a folder, a pipe) is told with its cause,
// never as missing.
QString missingFile(const platform::IniFile& ini) {
    // An empty readError means the file really is absent.
    if (!ini.readError().isEmpty()) return platform::CannotReadFileText(ini.path(), ini.readError());
    return QStringLiteral("라벨 용지 목록 파일이 없습니다: %1").arg(ini.path());
}

// IMAG_PATH joined to the image folder; nothing when it would point outside.
std::optional<QString> confinedImagePath(const QString& imageDir, const QString& value) {
    const QString name = platform::fromWindowsPath(value);
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // A drive prefix is tested separately because QDir may not count "C:..." as absolute on every
    // platform.
    if (QDir::isAbsolutePath(name) || drive.match(name).hasMatch()) return std::nullopt;
    const QString folder = QDir::cleanPath(imageDir);
    const QString path = QDir::cleanPath(platform::joinPath({folder, name}));
    // The trailing separator keeps "/x/Images/a.bmp" from passing for folder "/x/Image". It also
    // refuses a value that cleans to the folder itself, such as ".". Example: with folder
    // "/x/Image", "../a.bmp" cleans to "/x/a.bmp" and is refused.
    if (!path.startsWith(platform::withTrailingSeparator(folder))) return std::nullopt;
    return path;
}

// Reads the keys from LABL_ROWS to SYNC_CODE, shared by regular and mixed sheets.
void readGridAndHole(SectionReader& r, TVLSheetInfo& s) {
    s.LabelRows = r.integer("LABL_ROWS");
    s.LabelCols = r.integer("LABL_COLS");
    s.LeftMargin = r.length("MAGN_LEFT");
    s.RightMargin = r.length("MAGN_RIGT");
    s.TopMargin = r.length("MAGN_TOPX");
    s.BottomMargin = r.length("MAGN_BOTM");
    s.DistRows = r.length("DIST_ROWS");
    s.DistCols = r.length("DIST_COLS");
    s.RoundWidth = r.length("ROND_WIDT");
    s.RoundHeight = r.length("ROND_HIGT");
    const std::int32_t hole = r.integer("HOLE_TYPE");
    // Any HOLE_TYPE other than 1 or 2, 0 included, means no hole; the hole keys are still required
    // below.
    s.HoleStyle = hole == 1 ? hsRectangle : hole == 2 ? hsEllipse : hsNone;
    s.HoleLeft = r.length("HOLE_LEFT");
    s.HoleTop = r.length("HOLE_TOPX");
    s.HoleWidth = r.length("HOLE_WIDT");
    s.HoleHeight = r.length("HOLE_HIGT");
    s.HoleRoundWidth = r.length("HORO_WIDT");
    s.HoleRoundHeight = r.length("HORO_HIGT");
    // The clip adjustments are the only lengths allowed to be negative.
    s.ClipAdjustX = r.length("CLIP_ADJX", true);
    s.ClipAdjustY = r.length("CLIP_ADJY", true);
    s.ProtectCode = r.text("SYNC_CODE");
}

void readPaper(SectionReader& r, TVLSheetInfo& s) {
    s.SheetCode = r.text("SHET_CODE");
    s.SheetWidth = r.length("SHET_WIDT");
    s.SheetHeight = r.length("SHET_HIGT");
    s.SheetColor = r.colour("SHET_COLR");
}

void readCard(SectionReader& r, TVLSheetInfo& s) {
    // Any LABL_CARD value other than 2 reads as labels.
    s.LabelGubun = r.integer("LABL_CARD") == 2 ? QStringLiteral("Cards") : QStringLiteral("Labels");
    s.LabelName = r.text("LABL_NAME");
    s.LabelDescription = r.text("LABL_DESC");
    s.LabelColor = r.colour("LABL_COLR");
}

// The ini file compares section names without regard to ASCII case only.
QString asciiLowered(QString name) {
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + ('a' - 'A'));
    return name;
}

QString mixedSectionOf(const platform::IniFile& ini, const QString& code) {
    // The count text is used as written after trimming. Example: code "A12" with LABL_MIXE "03"
    // gives section "A12_03", not "A12_3".
    return code + u'_' + ini.readString(code, QStringLiteral("LABL_MIXE"), QString()).trimmed();
}

} // namespace

QString CheckSheetGeometry(const TVLSheetInfo& s, bool mixed) {
    // Written as negated comparisons so that NaN sizes fail too.
    if (!(s.SheetWidth > 0) || !(s.SheetHeight > 0)) return QStringLiteral("용지 크기가 0 이하입니다.");
    const bool countsOk =
        mixed ? (s.LabelRows >= 0 && s.LabelCols >= 0) : (s.LabelRows >= 1 && s.LabelCols >= 1);
    // The product is taken in 64 bits so that two large 32-bit counts cannot overflow past the
    // limit. A mixed sheet with 0 across passes, because its product is 0.
    if (!countsOk || static_cast<std::int64_t>(s.LabelRows) * s.LabelCols > MaxSheetLabels)
        return QStringLiteral("라벨 수(가로 %1 x 세로 %2)는 1개에서 %3개 사이여야 합니다.")
            .arg(s.LabelRows)
            .arg(s.LabelCols)
            .arg(MaxSheetLabels);
    // Label sizes are only checked for regular sheets, because mixed labels take their sizes from
    // their own lists.
    if (!mixed && (!(LabelWidth(s) > 0) || !(LabelHeight(s) > 0)))
        return QStringLiteral("여백과 간격이 용지보다 커서 라벨 크기가 0 이하입니다.");
    return {};
}

std::vector<SheetPaperType> ReadSheetPaperTypes(const platform::IniFile& ini) {
    // The list keys "1" .. Cnt, at most as many as the section has keys.
    const auto list = [&ini](const QString& section) {
        QStringList names;
        const auto count = ParseSheetInteger(ini.readString(section, QStringLiteral("Cnt"), QString()));
        if (!count) return names;
        // Example: Cnt "1000000" in a section of 3 keys reads at most keys "1" to "3". The Cnt key
        // itself is among those counted. A negative Cnt reads nothing.
        const int n = std::min<qsizetype>(*count, ini.keys(section).size());
        for (int i = 1; i <= n; ++i) {
            const QString name = ini.readString(section, QString::number(i), QString()).trimmed();
            // Blank entries are dropped, so the result may be shorter than Cnt.
            if (!name.isEmpty()) names << name;
        }
        return names;
    };
    // A paper type listed again, in any case of its name, shares the codes read the first time.
    QHash<QString, QStringList> codesOf;
    std::vector<SheetPaperType> types;
    for (const QString& name : list(QStringLiteral("SHEET"))) {
        const QString section = asciiLowered(name);
        auto codes = codesOf.constFind(section);
        // The section is read under the name as first listed; the ini matches it regardless of
        // ASCII case anyway.
        if (codes == codesOf.cend()) codes = codesOf.insert(section, list(name));
        types.push_back({name, *codes});
    }
    return types;
}

SheetReadResult<TVLMixLBLInfo> ReadMixedLabelInfo(const platform::IniFile& ini, const QString& code) {
    if (!ini.exists()) return {std::nullopt, missingFile(ini)};
    if (!ini.sectionExists(code))
        return {std::nullopt, QStringLiteral("용지 코드 %1이(가) 라벨 용지 목록에 없습니다.").arg(code)};
    const auto count = ParseSheetInteger(ini.readString(code, QStringLiteral("LABL_MIXE"), QString()));
    // A missing, non-numeric or zero count is reported as not mixed.
    if (!count || *count < 1)
        return {std::nullopt, QStringLiteral("용지 코드 %1은(는) 복합 라벨이 아닙니다.").arg(code)};
    const QString section = mixedSectionOf(ini, code);
    if (!ini.sectionExists(section))
        return {std::nullopt, QStringLiteral("복합 라벨 정보 [%1]이(가) 없습니다.").arg(section)};
    TVLMixLBLInfo info;
    for (const MixedListKey& k : MixedListKeys())
        info.*k.member = ini.readString(section, QString::fromLatin1(k.key), QString()).trimmed();
    if (const QString problem = CheckMixedLabels(info, *count); !problem.isEmpty())
        return {std::nullopt, QStringLiteral("[%1] %2").arg(section, problem)};
    return {info, {}};
}

SheetReadResult<TVLSheetInfo> ReadSheetDefinition(const platform::IniFile& ini, const QString& code,
                                                  const QString& imageDir, const TVLSheetInfo& base) {
    if (!ini.exists()) return {std::nullopt, missingFile(ini)};
    if (code.trimmed().isEmpty() || !ini.sectionExists(code))
        return {std::nullopt, QStringLiteral("용지 코드 %1이(가) 라벨 용지 목록에 없습니다.").arg(code)};

    TVLSheetInfo s = base;
    // Starting from base keeps the fields this reader never sets, after ResetSheetRecord has
    // cleared what a preview clears.
    ResetSheetRecord(s);
    SectionReader r(ini, code);

    std::int32_t mixed = 0;
    // A missing or blank LABL_MIXE means a regular sheet; a zero or negative one is read as
    // regular too.
    if (!r.text("LABL_MIXE").isEmpty()) mixed = r.integer("LABL_MIXE");
    if (mixed > MaxSheetLabels)
        r.fail(
            QStringLiteral("복합 라벨 수 %1은(는) %2개를 넘을 수 없습니다.").arg(mixed).arg(MaxSheetLabels));

    if (mixed < 1) {
        readPaper(r, s);
        const std::int32_t type = r.integer("LABL_TYPE");
        s.LabelStyle = type == 2 ? stEllipse : type == 3 ? stImage : stRectangle;
        // IMAG_GUBN is only read, and so only required, for picture labels.
        if (type == 3 && r.integer("IMAG_GUBN") == 1) {
            const QString value = r.text("IMAG_PATH");
            if (value.isEmpty()) {
                // A blank IMAG_PATH clears any path left from base instead of failing.
                s.ImagePath.clear();
            } else if (const auto path = confinedImagePath(imageDir, value)) {
                s.ImagePath = *path;
            } else {
                r.fail(QStringLiteral("IMAG_PATH 값 \"%1\"이(가) 그림 폴더 밖을 가리킵니다.").arg(value));
            }
        }
        readCard(r, s);
        readGridAndHole(r, s);
    } else {
        // The value is thrown away; the key must only be present and numeric.
        r.integer("LABL_NOXX");
        SheetReadResult<TVLMixLBLInfo> lists;
        // The lists are left unread when an earlier key failed, so lists.value stays empty.
        if (r.error().isEmpty()) {
            lists = ReadMixedLabelInfo(ini, code);
            if (!lists.value) r.fail(lists.error);
        }
        readPaper(r, s);
        readCard(r, s);
        // Mixed sheets do not read LABL_TYPE; their style is always free.
        s.LabelStyle = stFree;
        readGridAndHole(r, s);
        if (lists.value) {
            s.MixedLabelCnt = mixed;
            s.MixedLabelInfo = *lists.value;
        }
    }
    // The geometry check sees a fully read record only, since it runs just when no key failed.
    if (r.error().isEmpty()) r.fail(CheckSheetGeometry(s, mixed > 0));
    if (!r.error().isEmpty()) return {std::nullopt, r.error()};
    return {s, {}};
}

QString DefaultSheetImageDir(const QString& cataloguePath) {
    return platform::joinPath({QFileInfo(cataloguePath).absolutePath(), QStringLiteral("Image")});
}

} // namespace sheet
