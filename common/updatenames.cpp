#include "common/updatenames.h"

#include "common/datafolders.h"
#include "common/updatequeue.h"

#include <QRegularExpression>

namespace common {

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

bool IsProgramOrPluginName(const QString& name) {
    static const QRegularExpression library(QStringLiteral(R"(\.so(\.[0-9.]*)?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return name == kDesignerFileName || name == kUpdaterFileName || name == kWebPagesPluginName ||
           name == kMagickPluginName || library.match(name).hasMatch();
}

} // namespace common
