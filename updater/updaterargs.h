#pragma once
// What the designer asks of the updater with its one argument: " /Rewexlun^" applies the work list and
// starts the designer again, " /wexlun^" only applies it. The first argument is searched for the
// tokens, so the leading blank may be there or not.
#include <QString>
#include <QStringList>

namespace updater {

enum class UpdaterRequest { kNoArgument, kWrongArgument, kApply, kApplyAndRelaunch };

// arguments: the program's arguments without the program name.
UpdaterRequest ParseUpdaterArguments(const QStringList& arguments);

} // namespace updater
