#include "common/useraccess.h"

#include "platform/versioninfo.h"

#include <cstdio>
#include <cstdlib>

namespace common {

const char* const kAdministratorNotice =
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

} // namespace common

bool IsUserAdmin() {
    // Without a way to ask (no such shell export here) the user counts as administrator, so an ordinary
    // start goes on.
    switch (platform::shellAdminAnswer()) {
    case platform::AdminAnswer::kNo:
        return false;
    case platform::AdminAnswer::kYes:
    case platform::AdminAnswer::kCannotAsk:
        break;
    }
    return true;
}

void RequireAdministrator() {
    if (IsUserAdmin()) return;
    if (!common::hooks().writeLine(common::kAdministratorNotice))
        throw common::StandardOutputError("cannot write the administrator notice to standard output");
    // The system keeps only the low byte of an exit status: the caller sees 228.
    common::hooks().exitProcess(common::kElevationRequired);
}
