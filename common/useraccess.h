#pragma once
// The administrator check both programs run first at start-up.
#include <functional>
#include <stdexcept>

// True when the user has administrator rights, or when the system offers no way to ask (as here).
bool IsUserAdmin();

namespace common {

// Raised when the notice cannot be written to standard output (a program without a console).
struct StandardOutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The notice RequireAdministrator writes.
extern const char* const kAdministratorNotice;

// Tests replace where the notice goes and how the program ends.
struct AdministratorCheckHooks {
    std::function<bool(const char* line)> writeLine; // writes line + line end; false on failure
    std::function<void(int code)> exitProcess;
};
void SetAdministratorCheckHooks(const AdministratorCheckHooks& hooks); // empty members restore defaults

} // namespace common

// Ends the program with exit code 740 when the user is not an administrator, after writing the notice
// and a line end to standard output; raises StandardOutputError when that write fails.
void RequireAdministrator();
