#pragma once
// The administrator check both programs run first at start-up.
#include <functional>
#include <stdexcept>

// True when the user has administrator rights, or when the system offers no way to ask (as here).
bool IsUserAdmin();

// Raised when the notice cannot be written to standard output (a program without a console).
struct StandardOutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the program with exit code 740 when the user is not an administrator, after writing the notice
// and a line end to standard output; raises StandardOutputError when that write fails.
void RequireAdministrator();

// The notice text.
extern const char* const AdministratorNotice;

// Tests replace where the notice goes and how the program ends.
struct AdministratorCheckHooks {
    std::function<bool(const char* line)> writeLine; // writes line + line end; false on failure
    std::function<void(int code)> exitProcess;
};
void SetAdministratorCheckHooks(const AdministratorCheckHooks& hooks); // empty members restore defaults
