/*
 * Decides whether a name is a single plain file name: not empty, not . or .., and free of slashes,
 * backslashes and control characters.
 */
#include "common/updatenames.h"

#include "common/datafolders.h"
#include "common/updatequeue.h"

namespace common {

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

} // namespace common
