#pragma once
// The one plan of what a server's file may be, where it goes and how it must come. The designer asks
// it before it fetches an update entry or a sample, the updater before it installs a queued file; the
// executors (setup/updatecheck, setup/sampledownload, updater/updateapply) only fetch, check, unpack
// and move what it says. It is a pure function of the entry and the folders: what is on the disk is
// checked by the executor where the place resolves (platform/folderwalk.h).
//
// What plain http may bring is a list of data kinds: the files the programs read as data (designs,
// templates, clip files, pictures, the catalogue, the help file), each into a data folder. Every
// other file, and every file for the program's folder, comes only over https with a verified
// certificate. Update files go into the data folder, its Image, Template or Help folder (and folders
// below them), or the program's folder; nowhere else, the Temp folder and the run folders beside it
// included. A sample goes into a folder of its own inside the sample-design folder.
#include "common/updatequeue.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace common {

// The data the programs read, by the name's ending in any case.
enum class TDataKind { kDesign, kClip, kPicture, kCatalogue, kHelp };
std::optional<TDataKind> DataKindOf(const QString& name);

enum class TServerTransport {
    kHttpOrHttps,   // a data kind into a data folder
    kVerifiedHttps, // everything else
};

enum class TServerPlacement {
    kWaitingUpdate,  // moved into Temp under its name; the updater puts it in its place
    kUpdaterProgram, // the updater: the designer puts it in its place at once
    kSampleFolder,   // a code's folder, made whole by the designer
};

struct TServerPlace {
    TServerPlacement Placement = TServerPlacement::kWaitingUpdate;
    // The place is Within + Below + Name: Within is one of the folders (its own resolution is the
    // user's), Below the folders under it, each opened without following a link, Name the file or
    // the code's folder.
    QString Within;
    QStringList Below;
    QString Name;
    QString Waiting; // kWaitingUpdate: the file in the Temp folder until the updater moves it
    TServerTransport Transport = TServerTransport::kVerifiedHttps;

    // Within + Below + Name as text; a folder ends in '/'.
    QString Path() const;
};

// An entry refused with its reason (Korean, for the user), or given its one place.
struct TServerPlan {
    std::optional<TServerPlace> Place;
    QString Why;
    explicit operator bool() const { return Place.has_value(); }
};

// An update entry (its k_NAME and k_TGTP). Targets: "VLHomeDir" the program's folder, "VLBaseDir"
// the data folder, "VLTemplateDir" and "VLHelpDir" those folders, ".." + a path below the data folder
// whose first folder is Image, Template or Help (or none: the data folder); anything else is refused.
TServerPlan PlanUpdateFile(const QString& tgtPath, const QString& name, const TUpdateFolders& folders);

// The same for an entry fetched from address: refused, unasked, when it needs verified https and the
// address is not https.
TServerPlan PlanUpdateEntry(const QString& tgtPath, const QString& name, const QString& address,
                            const TUpdateFolders& folders);

// A sample entry (its NAME and TGTP): the data folder + TGTP + the NAME up to its first "." (the whole
// NAME without one), strictly inside the sample-design folder, outside every other folder of the
// program, and no part below the sample-design folder a name of the program's own. Over plain http
// its archive may hold only data kinds (SampleMemberRefusal).
TServerPlan PlanSampleFolder(const QString& tgtPath, const QString& name, const TUpdateFolders& folders);

// Why a member of a sample archive may not come over this transport, or nothing.
std::optional<QString> SampleMemberRefusal(const QString& member, TServerTransport arrivedBy);

// The file a code's own install leaves in its folder, holding the code: the folder is that code's.
inline constexpr char kSampleOwnerFileName[] = ".oravix-sample";
// Whether code may replace the folder that is there: the folder's owner file names it, or, a folder
// an older release installed (no owner file), the local version list records this code there.
bool SampleFolderIsOwnedBy(const QString& code, const std::optional<QString>& ownerFileCode,
                           bool recordedForCode);

bool IsHttpsUrl(const QString& address);

} // namespace common
