/*
 * Checks only the first argument; any further ones are ignored.
 */
#include "updater/updaterargs.h"

namespace updater {

UpdaterRequest ParseUpdaterArguments(const QStringList& arguments) {
    if (arguments.isEmpty()) return UpdaterRequest::kNoArgument;
    const QString& first = arguments.front();
    if (!first.contains(QLatin1String("wexlun^"))) return UpdaterRequest::kWrongArgument;
    // Since "Rewexlun^" contains "wexlun^", " /Rewexlun^" passes the first check and lands here as
    // apply-and-relaunch.
    return first.contains(QLatin1String("Rewexlun^")) ? UpdaterRequest::kApplyAndRelaunch
                                                      : UpdaterRequest::kApply;
}

} // namespace updater
