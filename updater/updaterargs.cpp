#include "updater/updaterargs.h"

UpdaterRequest ParseUpdaterArguments(const QStringList& arguments) {
    if (arguments.isEmpty()) return UpdaterRequest::NoArgument;
    const QString& first = arguments.front();
    if (!first.contains(QLatin1String("wexlun^"))) return UpdaterRequest::WrongArgument;
    return first.contains(QLatin1String("Rewexlun^")) ? UpdaterRequest::ApplyAndRelaunch
                                                      : UpdaterRequest::Apply;
}
