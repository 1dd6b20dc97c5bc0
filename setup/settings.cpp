/*
 * Loads the main window's settings from the current user's registry key into MainSettings, first
 * writing any missing or unreadable value with its default. StoreReader wraps this
 * read-then-create step for strings, for integers, for booleans stored as integers, and for floats
 * stored as binary through WriteSettingFloat and ReadSettingFloat, with optional clamping. Folder
 * paths come from StartPaths and the shared data-folder resolution, not from the registry.
 * ReadSettingsAtStart sets the order: file association, first load, start folders, second load,
 * then the design folder. The remaining functions derive values from a loaded struct: the
 * designer's start values, the clip-art folder and the PGUpdate default.
 */
#include "setup/settings.h"

#include "common/common.h"
#include "common/uitext.h"
#include "platform/extended.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "setup/fileassoc.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using common::UiText;

namespace setup {

namespace {

// Reads one value, writing the default first when the value is missing or unreadable (of another kind,
// or a float that is not a number); without an open key every value is its default.
class StoreReader {
public:
    // With open false, every read returns its fallback and the registry is never touched.
    StoreReader(platform::Registry& registry, bool open) : r_(registry), open_(open) {}

    QString string(const QString& name, const QString& fallback) {
        return readOrCreate(
            fallback, [&] { return r_.readString(name); },
            [&](const QString& v) { r_.writeString(name, v); });
    }

    int integer(const QString& name, int fallback) {
        return readOrCreate(
            fallback, [&] { return r_.readInteger(name); }, [&](int v) { r_.writeInteger(name, v); });
    }

    // Only the returned value is clamped; the stored value stays as it was. For example, a stored
    // MaxUndoLevel of 5000 reads as 1000, while the registry keeps 5000.
    int integer(const QString& name, int fallback, int low, int high) {
        return std::clamp(integer(name, fallback), low, high);
    }

    // Any nonzero stored integer reads as true, so a stored 2 gives true.
    bool boolean(const QString& name, bool fallback) { return integer(name, fallback ? 1 : 0) != 0; }

    long double real(const QString& name, long double fallback) {
        return readOrCreate(
            fallback, [&] { return ReadSettingFloat(r_, name); },
            [&](long double v) { WriteSettingFloat(r_, name, v); });
    }

    long double real(const QString& name, long double fallback, long double low, long double high) {
        return std::clamp(real(name, fallback), low, high);
    }

private:
    // A value of the wrong kind reads as nullopt, so it is overwritten with the fallback. When the
    // write fails, or the second read still finds nothing usable, the fallback is returned anyway.
    template <typename T, typename Read, typename Write>
    T readOrCreate(const T& fallback, Read read, Write write) {
        if (!open_) return fallback;
        std::optional<T> value = read();
        if (!value) {
            write(fallback);
            value = read();
        }
        return value.value_or(fallback);
    }

    platform::Registry& r_;
    bool open_;
};

} // namespace

StartPaths CurrentStartPaths() {
    return {platform::executablePath(), platform::documentsFolder(), GetBaseDirectory()};
}

bool LoadSettings(MainSettings& s, const StartPaths& paths) {
    // programDir is the absolute folder of the running program file and feeds both the folder
    // resolution and "HomePath".
    const QString programDir = common::NormalisedFolder(QFileInfo(paths.ProgramFile).absolutePath());
    s.BaseDir = common::NormalisedFolder(paths.BaseDir);
    s.PersonalDir = common::NormalisedFolder(paths.DocumentsDir);
    s.MakerDir = common::MakerDirFor(s.BaseDir);

    // The five folder values: shared with the updater, which must find the same folders.
    const common::DataFolders folders =
        common::ResolveDataFolders(paths.DocumentsDir, programDir, paths.BaseDir);
    s.CDDir = folders.CDDir;
    s.CDHelpDir = folders.CDHelpDir;
    s.CDTempDir = folders.CDTempDir;
    s.CDImageDir = folders.CDImageDir;
    s.CDTemplateDir = folders.CDTemplateDir;
    // The default is computed from the version ini in the data folder before the key is opened,
    // and is then used at the "PGUpdate" read below.
    s.PGUpdateDefault = PGUpdateDefaultFor(platform::joinPath({s.CDDir, QStringLiteral("Oravix_Ver.ini")}));

    platform::Registry registry(platform::Hive::kCurrentUser);
    // Every value below is read or written only when this open succeeded; the same flag is the
    // function's result.
    const bool open = registry.openKey(common::kSettingsKey, true);
    StoreReader v(registry, open);

    // These two values are created when missing and their results are dropped. Because
    // readOrCreate writes only when a value is missing, "InstallBuild" keeps the version of the
    // program that first created it.
    v.string(UiText("BaseDirectory"), QString());
    v.string(UiText("InstallBuild"), GetFileVersionString(paths.ProgramFile));
    // Unlike the others, "HomePath" is written on every load, so it follows the program's current
    // folder.
    if (open) registry.writeString(UiText("HomePath"), programDir);
    s.ShowRuler = v.boolean(UiText("ShowRuler"), true);
    s.ShowTipWindow = v.boolean(UiText("ShowTipWindow"), true);
    s.ActivePrinter = v.string(UiText("ActivePrinter"), UiText("Printer1"));
    s.Printer1 = v.string(UiText("Printer1"), UiText("Printer 1"));
    s.Printer1_LeftMargin = v.real(UiText("Printer1_LeftMargin"), 0.0L, -kPrinterOffsetLimit, kPrinterOffsetLimit);
    s.Printer1_TopMargin = v.real(UiText("Printer1_TopMargin"), 0.0L, -kPrinterOffsetLimit, kPrinterOffsetLimit);
    s.Printer2 = v.string(UiText("Printer2"), UiText("Printer 2"));
    s.Printer2_LeftMargin = v.real(UiText("Printer2_LeftMargin"), 0.0L, -kPrinterOffsetLimit, kPrinterOffsetLimit);
    s.Printer2_TopMargin = v.real(UiText("Printer2_TopMargin"), 0.0L, -kPrinterOffsetLimit, kPrinterOffsetLimit);
    s.ShowWizard = v.boolean(UiText("ShowWizard"), true);
    s.ClipArtDirGubun = v.integer(UiText("ClipArtDirGubun"), 2);
    // The choice is read without a range. "ClipArtDir" is read, and created if missing, for every
    // choice, though only the default branch of ClipArtPathFor uses it.
    s.ClipArtPath = ClipArtPathFor(s.ClipArtDirGubun, v.string(UiText("ClipArtDir"), QString()), s.MakerDir);
    s.ClippingEnabled = v.boolean(UiText("ClippingEnabled"), true);
    s.ClippingInner = v.boolean(UiText("ClippingInner"), true);
    s.ClippingOuter = v.boolean(UiText("ClippingOuter"), true);
    s.ImagePrintMode = v.integer(UiText("ImagePrintMode"), 1);
    s.LabelOutline_Width = v.real(UiText("LabelOutline_Width"), 0.1L, 0.0L, kOutlineWidthMax);
    s.LabelOutline_Color = v.integer(UiText("LabelOutline_Color"), 12632256);
    s.MaxUndoLevel = v.integer(UiText("MaxUndoLevel"), 100, 0, kMaxUndoLevelLimit);
    s.MaxImageUndoLevel = v.integer(UiText("MaxImageUndoLevel"), 50, 0, kMaxImageUndoLevelLimit);
    s.ShowTextBorder = v.boolean(UiText("ShowTextBorder"), true);
    s.TextBorderColor = v.integer(UiText("TextBorderColor"), 14737632);
    s.TextBorderLength = v.integer(UiText("TextBorderLength"), 4, kTextBorderLengthMin, kTextBorderLengthMax);
    s.DefaultSheetComp = v.string(UiText("DefaultSheetComp"), QString());
    s.DefaultSheetType = v.string(UiText("DefaultSheetType"), QString());
    s.DefaultSheetCode = v.string(UiText("DefaultSheetCode"), QString());
    // A default sheet needs all three names.
    if (s.DefaultSheetComp.isEmpty() || s.DefaultSheetType.isEmpty() || s.DefaultSheetCode.isEmpty()) {
        s.DefaultSheetComp.clear();
        s.DefaultSheetType.clear();
        s.DefaultSheetCode.clear();
    }
    s.DefaultDesignPath =
        common::DesignPathAtStart(v.string(UiText("DefaultDesignPath"), common::kDefaultDesignPathValue));
    s.NoticeInterval = v.integer(UiText("NoticeInterval"), 3, kNoticeIntervalMin, kNoticeIntervalMax);
    // No range applies here; ReadSettingFloat rejects only non-finite values and odd sizes.
    s.NoticeLastDate = v.real(UiText("NoticeLastDate"), 0.0L);
    // "PGUpdate" is only created with its default here; its value is not stored in the struct.
    v.integer(UiText("PGUpdate"), s.PGUpdateDefault);
    registry.closeKey();
    return open;
}

void UpdateDesignFolder(MainSettings& s) {
    const common::DesignFolder folder = common::ResolveDesignFolder(s.DefaultDesignPath, s.PersonalDir);
    s.DefaultDesignPath = folder.DefaultDesignPath;
    s.DesignDir = folder.DesignDir;
}

void CreateStartFolders(const MainSettings& s) {
    for (const QString* folder :
         {&s.CDTempDir, &s.CDImageDir, &s.CDTemplateDir, &s.ClipArtPath, &s.CDHelpDir}) {
        // The result of mkpath is not checked, so a folder that cannot be made is passed over
        // without notice.
        if (folder->isEmpty() || !QDir::isAbsolutePath(*folder) || platform::folderExists(*folder)) continue;
        QDir().mkpath(*folder);
    }
}

void ReadSettingsAtStart(MainSettings& s, const StartPaths& paths) {
    // Without the right to write the association nothing changes and nothing is said.
    WriteFileAssociation(paths.ProgramFile);
    // The first load supplies the folder paths, including ClipArtPath, that CreateStartFolders
    // needs.
    LoadSettings(s, paths);
    CreateStartFolders(s);
    LoadSettings(s, paths);
    // Runs last, after DefaultDesignPath has been read.
    UpdateDesignFolder(s);
}

int PGUpdateDefaultFor(const QString& versionIniPath) {
    const platform::IniFile ini(versionIniPath);
    // The comparison after trimming is exact and case-sensitive: " OK " gives 1, while "ok" gives
    // 2. A missing key returns " ", which trims to empty and also gives 2.
    const QString value = ini.readString(UiText("DGNF_ENV"), UiText("PG_UPDATE"), UiText(" ")).trimmed();
    return value == u"OK" ? 1 : 2;
}

DesignerStartValues DesignerStartValuesFor(const MainSettings& s) {
    DesignerStartValues d;
    // Any other ActivePrinter value, "printer1" included, selects the Printer 2 margins.
    const bool first = UsesPrinter1(s.ActivePrinter);
    d.PrinterLeftOffset = first ? s.Printer1_LeftMargin : s.Printer2_LeftMargin;
    d.PrinterTopOffset = first ? s.Printer1_TopMargin : s.Printer2_TopMargin;
    d.OutlineWidth = s.LabelOutline_Width;
    d.OutlineColor = s.LabelOutline_Color;
    d.UndoLimit = s.MaxUndoLevel;
    d.TextFrameVisible = s.ShowTextBorder;
    d.TextFrameLength = s.TextBorderLength;
    d.TextFrameColor = s.TextBorderColor;
    // This path is built from MakerDir alone and never from s.ClipArtPath.
    d.ClipArtFolder = platform::joinPath({s.MakerDir, UiText("ClipArt/")});
    d.TempFolder = s.CDTempDir;
    return d;
}

bool UsesPrinter1(const QString& activePrinter) {
    return activePrinter == u"Printer1";
}

QString ClipArtPathFor(int clipArtDirGubun, const QString& clipArtDir, const QString& makerDir) {
    // For example, choice 3 with "D:/Art" gives "D:/Art/". Negative choices also take the default
    // branch.
    switch (clipArtDirGubun) {
    case 0:
    case 1:
        return {};
    case 2:
        return platform::joinPath({makerDir, UiText("ClipArt/")});
    default:
        return platform::withTrailingSeparator(clipArtDir);
    }
}

bool WriteSettingFloat(platform::Registry& registry, const QString& name, long double value) {
    const platform::ExtendedBytes bytes = platform::encodeExtended(value);
    return registry.writeBinary(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<long double> ReadSettingFloat(const platform::Registry& registry, const QString& name) {
    const std::optional<QByteArray> data = registry.readBinary(name);
    if (!data) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data->constData());
    long double value = 0.0L;
    if (data->size() == 10) {
        value = platform::decodeExtended(bytes);
    } else if (data->size() == 8) {
        std::uint64_t bits = 0;
        // The bytes are read little-endian: bytes[7] is shifted in first and ends most
        // significant. For example, 00 00 00 00 00 00 F0 3F gives bits 0x3FF0000000000000, which
        // is 1.0.
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
        value = std::bit_cast<double>(bits);
    } else {
        return std::nullopt;
    }
    // NaN and infinity read as nullopt, so StoreReader replaces them with the default.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace setup
