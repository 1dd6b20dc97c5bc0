/*
 * Decides where a file or sample folder named by the update server may go, and over which
 * transport it may arrive. PlanUpdateFile checks the name, maps the target path's kind to one of
 * the given folders and picks the transport. PlanUpdateEntry adds the address check on top of it,
 * and PlanSampleFolder builds a folder inside the template folder while keeping it out of every
 * folder the program owns. Every refusal carries a UI text and no place. A place's path is
 * assembled by TServerPlace::Path from Within, Below and Name.
 */
#include "common/serverplan.h"

#include "common/reservednames.h"
#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/folders.h"

#include <QDir>

#include <algorithm>

namespace common {

namespace {

// A cleaned folder with one trailing '/', or empty.
QString folderOf(const QString& path) {
    // Empty stays empty, so within() treats an empty folder as containing nothing. cleanPath drops
    // a trailing '/', which is added back here, while the root keeps its single "/".
    if (path.isEmpty()) return {};
    QString cleaned = QDir::cleanPath(path);
    if (!cleaned.endsWith(u'/')) cleaned += u'/';
    return cleaned;
}

bool within(const QString& path, const QString& folder) {
    // A plain prefix test on cleaned folders ending in '/', so "/a/bc/" is not within "/a/b/".
    return !folder.isEmpty() && path.startsWith(folder);
}

bool isDrive(const QString& part) {
    // Any part shaped like "C:" or "C:x" counts as a drive.
    return part.size() >= 2 && part[1] == u':' && part[0].isLetter();
}

// The parts of a relative server path ('\' or '/'), "." left out; nullopt when it is absolute or a
// part is "..", a drive or not a plain name.
std::optional<QStringList> relativeParts(const QString& path) {
    // Backslashes become '/' so Windows-style paths split the same way, and empty parts from
    // doubled separators are skipped: "Image\.\a" gives ["Image", "a"], while "a/../b" gives
    // nullopt.
    const QString target = QString(path).replace(u'\\', u'/');
    if (target.startsWith(u'/')) return std::nullopt;
    QStringList parts;
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") continue;
        if (part == u".." || isDrive(part) || !IsPlainFileName(part)) return std::nullopt;
        parts << part;
    }
    return parts;
}

TServerPlan refused(const char* why) {
    return {std::nullopt, UiText(why)};
}

const char* const kNotDataFolder = "설치할 위치가 프로그램의 데이터 폴더나 프로그램 폴더가 아닙니다.";

} // namespace

// Within is cleaned and ends in '/'. A sample folder's path also ends in '/'; a file's path does
// not.
QString TServerPlace::Path() const {
    QString path = folderOf(Within);
    for (const QString& part : Below) path += part + u'/';
    path += Name;
    if (Placement == TServerPlacement::kSampleFolder) path += u'/';
    return path;
}

bool IsHttpsUrl(const QString& address) {
    return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::optional<TDataKind> DataKindOf(const QString& name) {
    if (name.compare(QLatin1String("CDCode.ini"), Qt::CaseInsensitive) == 0) return TDataKind::kCatalogue;
    if (name.compare(QLatin1String("Oravix_Help.chm"), Qt::CaseInsensitive) == 0) return TDataKind::kHelp;
    const qsizetype dot = name.lastIndexOf(u'.');
    // No dot, or only a leading one, gives no kind, so ".png" is not a picture.
    if (dot <= 0) return std::nullopt;
    const QString ending = name.mid(dot + 1).toLower();
    static const std::pair<QLatin1String, TDataKind> kEndings[] = {
        {QLatin1String("dgo"), TDataKind::kDesign},  {QLatin1String("dgt"), TDataKind::kDesign},
        {QLatin1String("dgn"), TDataKind::kDesign},  {QLatin1String("dgm"), TDataKind::kDesign},
        {QLatin1String("clp"), TDataKind::kClip},    {QLatin1String("bmp"), TDataKind::kPicture},
        {QLatin1String("jpg"), TDataKind::kPicture}, {QLatin1String("jpeg"), TDataKind::kPicture},
        {QLatin1String("png"), TDataKind::kPicture}, {QLatin1String("gif"), TDataKind::kPicture},
        {QLatin1String("ico"), TDataKind::kPicture}, {QLatin1String("wmf"), TDataKind::kPicture},
        {QLatin1String("emf"), TDataKind::kPicture},
    };
    for (const auto& [known, kind] : kEndings)
        if (ending == known) return kind;
    return std::nullopt;
}

TServerPlan PlanUpdateFile(const QString& tgtPath, const QString& name, const TUpdateFolders& folders) {
    // The name checks come before the folder checks, so a bad name is refused even when no folders
    // are given.
    if (!IsPlainFileName(name)) return refused("파일 이름에 폴더 경로가 들어 있습니다.");
    if (name.compare(QLatin1String(kUpdateQueueFileName), Qt::CaseInsensitive) == 0)
        return refused("업데이트 작업 목록은 서버에서 받지 않습니다.");
    if (IsReservedTempFileName(name)) return refused("프로그램이 Temp 폴더에 두는 파일과 이름이 같습니다.");
    if (folders.Base.isEmpty() || folders.Temp.isEmpty()) return refused(kNotDataFolder);

    TServerPlace place;
    place.Name = name;
    // Waiting is the file's place in the Temp folder; only the updater case clears it.
    place.Waiting = folderOf(folders.Temp) + name;
    bool dataFolder = true;
    // A case-sensitive comparison, unlike the reserved-name checks above.
    if (name == kUpdaterFileName) {
        // The updater cannot replace itself while it runs: the designer puts it in place, whatever
        // the target says.
        place.Placement = TServerPlacement::kUpdaterProgram;
        place.Within = folders.Base;
        place.Waiting.clear();
        place.Transport = TServerTransport::kVerifiedHttps;
        return {place, {}};
    }
    switch (UpdateTargetKind(tgtPath)) {
    case TUpdateTargetKind::kBelowData: {
        // ".." then the path below the data folder, with or without a separator between.
        QString below = tgtPath.mid(2);
        while (below.startsWith(u'\\') || below.startsWith(u'/')) below.remove(0, 1);
        // "..\Image\x" leaves "Image\x" after the first two characters and the separators are
        // dropped, which splits into ["Image", "x"].
        const std::optional<QStringList> parts = relativeParts(below);
        if (!parts) return refused(kNotDataFolder);
        place.Within = folders.Base;
        place.Below = *parts;
        // Below the data folder only its own data folders (and folders below them), as they are
        // spelt on the disk.
        if (!place.Below.isEmpty()) {
            static const QLatin1String kDataFolders[] = {QLatin1String("Image"), QLatin1String("Template"),
                                                         QLatin1String("Help")};
            const auto own =
                std::find_if(std::begin(kDataFolders), std::end(kDataFolders), [&](QLatin1String name) {
                    return place.Below.front().compare(name, Qt::CaseInsensitive) == 0;
                });
            if (own == std::end(kDataFolders)) return refused(kNotDataFolder);
            // The first part takes the list's spelling, so "image" becomes "Image" and the path
            // matches the folder on a case-sensitive disk.
            place.Below.front() = *own;
        }
        break;
    }
    case TUpdateTargetKind::kProgram:
        place.Within = folders.Home;
        dataFolder = false;
        break;
    case TUpdateTargetKind::kData:
        place.Within = folders.Base;
        break;
    case TUpdateTargetKind::kTemplate:
        place.Within = folders.Template;
        break;
    case TUpdateTargetKind::kHelp:
        place.Within = folders.Help;
        break;
    case TUpdateTargetKind::kTemp:
        // The Temp folder holds the programs' own files, and is emptied when the updater ends.
        return refused("Temp 폴더에는 업데이트 파일을 설치하지 않습니다.");
    case TUpdateTargetKind::kRefused:
        return refused(kNotDataFolder);
    }
    // A chosen folder that was passed empty refuses the plan rather than letting Path give a
    // relative path.
    if (place.Within.isEmpty()) return refused(kNotDataFolder);
    // No folder below a data folder takes one of the program's own names (its first is a data folder).
    for (qsizetype i = 1; i < place.Below.size(); ++i)
        if (IsReservedFolderName(place.Below[i])) return refused(kNotDataFolder);
    // Only a file of a known data kind headed for a data folder may come over plain http; the
    // program folder and unknown kinds need verified https.
    place.Transport =
        dataFolder && DataKindOf(name) ? TServerTransport::kHttpOrHttps : TServerTransport::kVerifiedHttps;
    return {place, {}};
}

TServerPlan PlanUpdateEntry(const QString& tgtPath, const QString& name, const QString& address,
                            const TUpdateFolders& folders) {
    TServerPlan plan = PlanUpdateFile(tgtPath, name, folders);
    // Only the verified-https requirement is checked against the address, so an http-or-https plan
    // passes with any address.
    if (plan && plan.Place->Transport == TServerTransport::kVerifiedHttps && !IsHttpsUrl(address)) {
        // The refusal text tells program files, meaning the updater or anything in Home, apart
        // from other files without a known data kind.
        const bool program = plan.Place->Placement == TServerPlacement::kUpdaterProgram ||
                             folderOf(plan.Place->Within) == folderOf(folders.Home);
        return refused(program ? "프로그램 파일은 인증서가 확인된 https 주소에서만 받습니다."
                               : "데이터 파일이 아닌 파일은 인증서가 확인된 https 주소에서만 받습니다.");
    }
    return plan;
}

TServerPlan PlanSampleFolder(const QString& tgtPath, const QString& name, const TUpdateFolders& folders) {
    const char* const outside =
        "서버가 정한 저장 위치가 샘플 디자인 폴더 밖이거나 프로그램의 폴더를 가리킵니다.";
    const QString templateDir = folderOf(folders.Template);
    if (templateDir.isEmpty() || folders.Base.isEmpty()) return refused(outside);
    std::optional<QStringList> parts = relativeParts(tgtPath);
    if (!parts) return refused(outside);
    const qsizetype dot = name.indexOf(u'.');
    // The title is the name up to its first dot: tgtPath "Samples" with name "Cup.dgo" gives Base
    // + "Samples/Cup/", which must lie strictly inside the template folder.
    const QString title = dot < 0 ? name : name.left(dot);
    if (!IsPlainFileName(title) || title.startsWith(u'.')) return refused(outside);
    parts->append(title);
    // relativeParts has already refused "..", and folderOf cleans the joined path before the
    // containment tests.
    const QString folder = folderOf(folderOf(folders.Base) + parts->join(u'/'));
    // Inside the sample-design folder, never that folder itself.
    if (!within(folder, templateDir) || folder == templateDir) return refused(outside);
    // Nor any folder of the program's own, wherever the settings put them.
    for (const QString& own : {folders.Temp, folders.Image, folders.Help, folders.Home}) {
        const QString ownFolder = folderOf(own);
        // Both directions are refused: the folder may not lie inside one of these folders nor
        // contain one, as when the settings put Image below the template folder.
        if (within(folder, ownFolder) || within(ownFolder, folder)) return refused(outside);
    }
    // The parts from the template folder down; the last is the sample folder's own name and the
    // rest become Below.
    const QStringList below = folder.mid(templateDir.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : below)
        if (IsReservedFolderName(part) || part == QLatin1String(kSampleOwnerFileName))
            return refused(outside);
    TServerPlace place;
    place.Placement = TServerPlacement::kSampleFolder;
    place.Within = templateDir;
    place.Below = below.mid(0, below.size() - 1);
    // below holds at least one part, because the folder lies strictly inside templateDir.
    place.Name = below.back();
    place.Transport = TServerTransport::kHttpOrHttps;
    return {place, {}};
}

std::optional<QString> SampleMemberRefusal(const QString& member, TServerTransport arrivedBy) {
    // A member that arrived by verified https is always accepted; otherwise only names with a
    // known data kind pass.
    if (arrivedBy == TServerTransport::kVerifiedHttps || DataKindOf(member)) return std::nullopt;
    return UiText("압축 파일의 '%1' 항목은 디자인, 클립, 그림 파일이 아니어서 https로만 받습니다.")
        .arg(member);
}

bool SampleFolderIsOwnedBy(const QString& code, const std::optional<QString>& ownerFileCode,
                           bool recordedForCode) {
    // An owner file decides on its own; only without one does the recorded flag count.
    if (ownerFileCode) return *ownerFileCode == code;
    return recordedForCode;
}

} // namespace common
