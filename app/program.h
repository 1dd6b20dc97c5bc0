#pragma once
// The designer program from its command line to the end of its event loop.
#include <QStringList>

namespace app {

class TOravixApplication;

// args are the arguments after the program name; returns the exit code.
int RunOravix(TOravixApplication& application, const QStringList& args);

} // namespace app
