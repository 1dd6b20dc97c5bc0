/*
 * Turns metafile bytes into a vector picture. CheckMetafileData first walks the file record by
 * record. PlayMetafileInHelper then passes only the checked bytes to a helper child process under
 * memory, CPU, time and output limits. The helper's output is one frame line and then SVG.
 * RecordPlayedMetafile renders that SVG into a QPicture over the drawn box, and DecodeMetafile
 * copies the recording into a GdiMetafile of the frame's size. Each step returns an empty result,
 * or kTooLarge, instead of going on.
 */
#include "objects/metafile.h"

#include "platform/boundedchild.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace objects {

namespace {

const std::uint8_t* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const std::uint8_t*>(data.constData());
}

// The helper's limits: far more than a metafile within the record bounds needs.
platform::TChildLimits helperLimits() {
    // The output cap is the SVG bound plus 256 bytes, which is room for the frame line;
    // PlayMetafileInHelper accepts that line only up to 200 bytes.
    platform::TChildLimits limits;
    limits.MemoryBytes = 2LL * 1024 * 1024 * 1024;
    limits.CpuSeconds = 30;
    limits.DeadlineMs = 180000;
    limits.MaxOutputBytes = static_cast<long long>(kMetafileMaxSvgBytes) + 256;
    return limits;
}

// The helper's first line: "ORAVIX-SVG" and the frame and drawn box, each number within reason.
std::optional<TPlayedMetafile> readFrameLine(const QByteArray& line) {
    // Needs exactly seven space-separated fields: the tag, two integer frame sides and four
    // numbers for the drawn box. Any field that fails to parse refuses the line.
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 7 || fields[0] != "ORAVIX-SVG") return std::nullopt;
    TPlayedMetafile frame;
    bool ok[6] = {};
    frame.FrameWidth = fields[1].toInt(&ok[0]);
    frame.FrameHeight = fields[2].toInt(&ok[1]);
    frame.DrawnLeft = fields[3].toDouble(&ok[2]);
    frame.DrawnTop = fields[4].toDouble(&ok[3]);
    frame.DrawnWidth = fields[5].toDouble(&ok[4]);
    frame.DrawnHeight = fields[6].toDouble(&ok[5]);
    for (const bool each : ok)
        if (!each) return std::nullopt;
    const auto within = [](double v) { return std::isfinite(v) && v >= -1e6 && v <= 1e6; };
    // Frame sides must be 1..32768, and every drawn value must be finite and within ±1e6 with a
    // positive width and height. For example, "… 800 600 0.5 0 799 600" passes.
    if (frame.FrameWidth < 1 || frame.FrameHeight < 1 || frame.FrameWidth > 32768 || frame.FrameHeight > 32768 ||
        !within(frame.DrawnLeft) || !within(frame.DrawnTop) || !within(frame.DrawnWidth) ||
        !within(frame.DrawnHeight) || frame.DrawnWidth <= 0 || frame.DrawnHeight <= 0)
        return std::nullopt;
    return frame;
}

} // namespace

TMetafileFormat SniffMetafile(const QByteArray& data) {
    // Only the kind is mapped; nothing past the header is examined here.
    switch (SniffMetafileKind(bytesOf(data), static_cast<std::size_t>(data.size()))) {
    case TMetafileKind::kEmf:
        return TMetafileFormat::kEmf;
    case TMetafileKind::kWmf:
        return TMetafileFormat::kWmf;
    default:
        return TMetafileFormat::kNone;
    }
}

TMetafileCheck CheckMetafileData(const QByteArray& data, int pixelsPerInch, int maxSide) {
    return CheckMetafile(bytesOf(data), static_cast<std::size_t>(data.size()), pixelsPerInch, maxSide);
}

TMetafileRecording RecordPlayedMetafile(const QByteArray& svg, const TPlayedMetafile& frame) {
    TMetafileRecording result;
    // The SVG size is checked before parsing so that an oversized output is never handed to the
    // renderer.
    if (svg.size() > static_cast<qsizetype>(kMetafileMaxSvgBytes)) {
        result.Status = TPlayStatus::kTooLarge;
        return result;
    }
    auto recording = std::make_shared<QPicture>();
    {
        QSvgRenderer renderer(svg);
        // An invalid SVG returns the default status, kBroken, with no recording.
        if (!renderer.isValid()) return result;
        // The painter and renderer are scoped so that painting on the QPicture has ended before
        // its size is read.
        QPainter painter(recording.get());
        renderer.render(&painter, QRectF(frame.DrawnLeft, frame.DrawnTop, frame.DrawnWidth, frame.DrawnHeight));
    }
    // The recorded size is checked after recording because a small SVG can still record large.
    if (recording->size() > kMetafileMaxRecordingBytes) {
        result.Status = TPlayStatus::kTooLarge;
        return result;
    }
    result.Status = TPlayStatus::kPlayed;
    result.Recording = std::move(recording);
    result.Width = frame.FrameWidth;
    result.Height = frame.FrameHeight;
    return result;
}

TMetafileRecording PlayMetafileInHelper(const QByteArray& data, int pixelsPerInch) {
    TMetafileRecording result;
    // Checked against 32768 whatever the caller's limit; DecodeMetafile applies its own maxSide
    // afterwards.
    const TMetafileCheck check = CheckMetafileData(data, pixelsPerInch, 32768);
    if (check.Verdict == TMetafileVerdict::kTooLarge) result.Status = TPlayStatus::kTooLarge;
    if (check.Verdict != TMetafileVerdict::kSound) return result;
    // Only check.Length bytes go to the helper, so bytes after the checked end never reach it;
    // fromRawData wraps the buffer without copying.
    const platform::TChildResult child = platform::RunBoundedChild(
        platform::HelperProgram(QString::fromLatin1(kMetafilePlayerName)), {QString::number(pixelsPerInch)},
        QByteArray::fromRawData(data.constData(), static_cast<qsizetype>(check.Length)), helperLimits());
    // Hitting the output cap, or exit code 3, reports kTooLarge; any other failure leaves kBroken.
    if (child.Status == platform::TChildStatus::kOutputTooLong ||
        (child.Status == platform::TChildStatus::kExited && child.ExitCode == 3)) {
        result.Status = TPlayStatus::kTooLarge;
        return result;
    }
    if (child.Status != platform::TChildStatus::kExited || child.ExitCode != 0) return result;
    const qsizetype lineEnd = child.Output.indexOf('\n');
    if (lineEnd < 0 || lineEnd > 200) return result;
    const std::optional<TPlayedMetafile> frame = readFrameLine(child.Output.left(lineEnd));
    if (!frame) return result;
    // A placeable or EMF header's frame is the one the picture was measured by.
    if (check.FrameWidth > 0 && (frame->FrameWidth != check.FrameWidth || frame->FrameHeight != check.FrameHeight))
        return result;
    return RecordPlayedMetafile(
        QByteArray::fromRawData(child.Output.constData() + lineEnd + 1, child.Output.size() - lineEnd - 1), *frame);
}

std::optional<TMetafilePicture> DecodeMetafile(const QByteArray& data, int pixelsPerInch, int maxSide) {
    // A resolution of zero or less could give no frame, so it is refused before anything runs.
    if (pixelsPerInch <= 0) return std::nullopt;
    TMetafileRecording played = PlayMetafileInHelper(data, pixelsPerInch);
    if (played.Status != TPlayStatus::kPlayed || played.Width > maxSide || played.Height > maxSide)
        return std::nullopt;
    auto metafile = std::make_shared<platform::GdiMetafile>(played.Width, played.Height);
    {
        QPainter painter(&metafile->picture());
        // The recording already spans (0, 0) to the frame's size, so it is drawn at the origin of
        // a metafile of that size.
        painter.drawPicture(0, 0, *played.Recording);
    }
    return TMetafilePicture{metafile, played.Width, played.Height};
}

} // namespace objects
