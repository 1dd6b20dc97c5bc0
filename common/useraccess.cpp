#include "common/useraccess.h"

#include "platform/versioninfo.h"

#include <cstdio>
#include <cstdlib>

const char* const AdministratorNotice =
    "Access Denied. Administrator permissions are needed to use the selected options. Use an "
    "administrator command prompt to complete these tasks.";

namespace {

constexpr int kElevationRequired = 740;

bool writeLineToStandardOutput(const char* line) {
    return std::fputs(line, stdout) >= 0 && std::fputs("\n", stdout) >= 0 && std::fflush(stdout) == 0;
}

void exitNow(int code) {
    std::exit(code);
}

AdministratorCheckHooks& hooks() {
    static AdministratorCheckHooks current{writeLineToStandardOutput, exitNow};
    return current;
}

} // namespace

void SetAdministratorCheckHooks(const AdministratorCheckHooks& replacement) {
    hooks().writeLine = replacement.writeLine ? replacement.writeLine : writeLineToStandardOutput;
    hooks().exitProcess = replacement.exitProcess ? replacement.exitProcess : exitNow;
}

bool IsUserAdmin() {
    // Without a way to ask (no such shell export here) the user counts as administrator, so an ordinary
    // start goes on.
    switch (platform::shellAdminAnswer()) {
    case platform::AdminAnswer::No:
        return false;
    case platform::AdminAnswer::Yes:
    case platform::AdminAnswer::CannotAsk:
        break;
    }
    return true;
}

void RequireAdministrator() {
    if (IsUserAdmin()) return;
    if (!hooks().writeLine(AdministratorNotice))
        throw StandardOutputError("cannot write the administrator notice to standard output");
    // The system keeps only the low byte of an exit status: the caller sees 228.
    hooks().exitProcess(kElevationRequired);
}
