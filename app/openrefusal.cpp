/*
 * Turns each way a design can fail to open into a TRefusedDesign, then into the text the user is
 * shown. RefusalOfOpen maps the platform's probe result. RefusalBeforeReading adds the size limit
 * on top of it, before anything is read. AdoptRefusal covers designs that read but could not be
 * placed. RefusedDesignText and RefusalReasonText both go through one ReasonText, so a box that
 * names the file and one that does not give the same reason.
 */
#include "app/openrefusal.h"

#include "common/chrometext.h"
#include "common/uitext.h"
#include "files/devicerange.h"
#include "platform/filefault.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace app {
using common::UiText;

// kUnreadable breaks out to the return below the switch, so a refusal value the switch does not
// name is also reported as unreadable, with the probe's errno.
std::optional<TRefusedDesign> RefusalOfOpen(const platform::TReadOpen& open) {
    switch (open.Refusal) {
    case platform::TReadRefusal::kNone:
        return std::nullopt;
    case platform::TReadRefusal::kMissing:
        return TRefusedDesign{TDesignRefusal::kMissing, open.Errno, {}};
    case platform::TReadRefusal::kFolder:
        return TRefusedDesign{TDesignRefusal::kFolder, open.Errno, {}};
    case platform::TReadRefusal::kNotAFile:
        return TRefusedDesign{TDesignRefusal::kNotAFile, open.Errno, {}};
    case platform::TReadRefusal::kUnreadable:
        break;
    }
    return TRefusedDesign{TDesignRefusal::kUnreadable, open.Errno, {}};
}

std::optional<TRefusedDesign> RefusalBeforeReading(const QString& path) {
    // The probe comes first, so a missing, folder or unreadable path never reaches the size check.
    if (std::optional<TRefusedDesign> refused = RefusalOfOpen(platform::probeRegularFile(path)))
        return refused;
    const qint64 size = QFileInfo(path).size();
    // The limit is in bytes: a file one byte over kMaxDesignBytes is refused with Errno 0, and its
    // size is kept for the message.
    if (size > files::kMaxDesignBytes) return TRefusedDesign{TDesignRefusal::kTooLarge, 0, {}, size};
    return std::nullopt;
}

TRefusedDesign AdoptRefusal(bool unwritable, const QString& labelFolder, const QString& error) {
    // Detail carries the label folder for kCannotWrite and the reader's error for kDamaged;
    // ReasonText reads it in both cases.
    if (unwritable) return {TDesignRefusal::kCannotWrite, 0, labelFolder};
    return {TDesignRefusal::kDamaged, 0, error};
}

QString SystemReasonText(int errorNumber) {
    return platform::FileFaultText(errorNumber);
}

namespace {

// Where the reader's message says the data stopped: the offset it names, or nothing.
QString WhereTheDataStops(const QString& readerMessage) {
    // The static pattern is compiled once. A reader message ending "at offset 1024" yields 1024 in
    // the sentence; a message without an offset adds no line.
    static const QRegularExpression offset(QStringLiteral("offset (\\d+)"));
    const QRegularExpressionMatch found = offset.match(readerMessage);
    if (!found.hasMatch()) return {};
    return UiText("디자인 자료의 %1바이트째에서 자료가 끊기거나 맞지 않습니다.").arg(found.captured(1));
}

QString ReasonText(const QString& path, const TRefusedDesign& refusal) {
    switch (refusal.Why) {
    case TDesignRefusal::kMissing:
        return UiText("파일이 없습니다. 옮겨졌거나 지워졌을 수 있습니다.");
    case TDesignRefusal::kFolder:
        // These cases reuse the platform's own refusal text, built with errno 0 because they need
        // no system reason.
        return platform::readRefusalText({platform::TReadRefusal::kFolder, 0});
    case TDesignRefusal::kNotAFile:
        return platform::readRefusalText({platform::TReadRefusal::kNotAFile, 0});
    case TDesignRefusal::kUnreadable:
        return UiText("파일을 읽을 수 없습니다: %1").arg(SystemReasonText(refusal.Errno));
    case TDesignRefusal::kCannotWrite:
        return UiText("디스크가 가득 찼거나 쓸 수 없어 디자인의 라벨 파일을 만들지 못했습니다.\n%1\n\n"
                      "디자인 파일은 손상되지 않았습니다. 디스크에 빈 곳을 만든 뒤 다시 여십시오.")
            .arg(refusal.Detail);
    case TDesignRefusal::kTooLarge:
        return UiText("파일이 %1바이트로, 어떤 디자인 파일보다 큽니다(디자인 파일은 %2바이트까지 엽니다).")
            .arg(refusal.Size)
            .arg(files::kMaxDesignBytes);
    case TDesignRefusal::kDamaged:
        break;
    }
    // Only kDamaged reaches here: the general sentence, then the offset line when the message
    // names one, then the file's size read again from the path.
    QString text = UiText("파일이 손상되었거나 디자인 파일이 아닙니다.");
    const QString where = WhereTheDataStops(refusal.Detail);
    const qint64 size = QFileInfo(path).size();
    if (!where.isEmpty()) text += QLatin1Char('\n') + where;
    if (size >= 0) text += QLatin1Char('\n') + UiText("(파일 크기 %1바이트)").arg(size);
    return text;
}

} // namespace

QString RefusalReasonText(const QString& path, const TRefusedDesign& refusal) {
    return ReasonText(path, refusal);
}

QString RefusedDesignText(const QString& path, const TRefusedDesign& refusal) {
    // The path line, a blank line, then exactly the text RefusalReasonText returns for the same
    // refusal.
    return UiText("디자인 파일을 열 수 없습니다.\n%1\n\n%2")
        .arg(common::PreCutText(path), ReasonText(path, refusal));
}

} // namespace app
