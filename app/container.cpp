/*
 * Saves and reads the main window's design container and sorts design files by their first 32
 * bytes. Saving builds the design block from the designer, writes it through a QSaveFile, commits
 * only after the writer succeeded, and clears the designer's modified flag last. Reading goes
 * through ReadDesignContainer: it opens the file, reads the frame (which may ask the newer-version
 * question), seeks to the block start and reads the block up to the frame's end.
 * LoadDesignContainer then hands the block to AdoptDesignBlock, so a failure before that point
 * leaves the designer untouched. Every error message goes to the optional string pointer through
 * SetError.
 */
#include "app/container.h"

#include "common/msgtext.h"
#include "designer/designer.h"
#include "platform/filefault.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

namespace app {
namespace {

// 46 bytes are read but only the first 32 are compared. A file shorter than 32 bytes delivers
// fewer and is reported as unreadable.
constexpr qint64 kHeadBytes = 46;

// Writes the message only when the caller asked for one. It returns false so that each failing
// path ends in a single return statement.
bool SetError(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

} // namespace

TDesignFileHead DesignFileHeadOf(const QByteArray& head) {
    // Fewer than 32 bytes cannot hold either header text. A 20-byte file is therefore kUnreadable
    // rather than kOther.
    if (head.size() < 32) return TDesignFileHead::kUnreadable;
    const QByteArray first = head.left(32);
    if (first == files::kContainerHeaderText) return TDesignFileHead::kContainer;
    if (first == "VelMora Lumo Craft 6 Design File") return TDesignFileHead::kVersion6;
    return TDesignFileHead::kOther;
}

TDesignFileHead DesignFileHeadOfFile(const QString& path) {
    QFile file;
    if (!platform::openRegularFile(file, path).Opened()) return TDesignFileHead::kUnreadable;
    return DesignFileHeadOf(file.read(kHeadBytes));
}

QString NewerDesignQuestionText() {
    return QStringLiteral("해당 디자인파일은 더 최신의 루모크래프트 프로그램으로 제작된 것입니다.\r"
                          "계속 진행하면 치명적인 오류가 발생할 수도 있습니다.\r"
                          "계속 진행할까요?");
}

bool AskOpenNewerDesign(std::uint16_t) {
    return platform::messageBoxes().show(platform::mainWindow(), NewerDesignQuestionText(),
                                         QStringLiteral("질의"),
                                         platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

bool SaveDesignContainer(TVLDesigner& designer, const TSheetNames& names, const TDataLink& link,
                         const QString& path, const QString& programVersion, QString* error) {
    files::TDesignBlockSource source;
    // The block is built before the target file is opened, so a design that cannot become a block
    // leaves no file behind.
    if (!DesignBlockSourceOf(designer, names, link, source, error)) return false;
    // The container goes to a file of its own beside the target and replaces it only when whole.
    QSaveFile file(path);
    if (QString reason; !platform::openSaveFile(file, &reason))
        return SetError(error, platform::CannotWriteFileText(path, reason));
    // errno is cleared so that a value left by an earlier call is not reported as the cause of
    // this write's failure.
    errno = 0;
    if (QString detail; !files::WriteDesignContainer(file, programVersion, source, &detail)) {
        // The writer can fail for two reasons. One is a device error on the file, described from
        // errno and the file's state. The other is a design that does not fit the format, which
        // leaves the file with NoError and gets the fixed text.
        const QString cause = file.error() != QFileDevice::NoError
                                  ? platform::FileDeviceFaultText(errno, file)
                                  : QStringLiteral("디자인 자료를 파일에 맞게 만들지 못했습니다.");
        // Cancelling drops the temporary file, so the target keeps its old contents.
        file.cancelWriting();
        return SetError(error, platform::CannotWriteFileText(path, cause));
    }
    QString reason;
    if (!platform::commitSaveFile(file, &reason))
        return SetError(error, platform::CannotWriteFileText(path, reason));
    // Modified is cleared only after the commit succeeded, so a failed save keeps the design
    // marked as unsaved.
    designer.SetModified(false);
    return true;
}

TContainerLoad ReadDesignContainer(const QString& path, TContainerRead& read,
                                   const files::TNewerVersionQuestion& askNewer, QString* error) {
    QFile file;
    if (const platform::TReadOpen open = platform::openRegularFile(file, path); !open.Opened()) {
        SetError(error,
                 QStringLiteral("\"%1\" cannot be opened: %2").arg(path, platform::readRefusalText(open)));
        return TContainerLoad::kFailed;
    }
    // The frame reader may call askNewer. A No answer comes back as kDeclined and is passed on on
    // its own, so the caller can tell a refusal from a fault.
    read.Frame = files::ReadContainerFrame(file, askNewer);
    switch (read.Frame.Status) {
    case files::TContainerStatus::kFound:
        break;
    case files::TContainerStatus::kNotMakerFile:
        SetError(error, read.Frame.Error);
        return TContainerLoad::kNotMakerFile;
    case files::TContainerStatus::kDeclined:
        SetError(error, read.Frame.Error);
        return TContainerLoad::kDeclined;
    case files::TContainerStatus::kFailed:
        SetError(error, read.Frame.Error);
        return TContainerLoad::kFailed;
    }
    files::TDesignBlockReadOptions options;
    options.Version = read.Frame.Version;
    // A single design's objects are read with their stored groups and put on the surface the way
    // every stream is (see AdoptDesignBlock).
    options.Objects.Format.Version = read.Frame.Version;
    // BlockStart comes from the frame. A seek that fails means the frame's offsets do not fit this
    // file.
    if (!file.seek(read.Frame.BlockStart)) {
        SetError(error, QStringLiteral("the design block lies outside the file"));
        return TContainerLoad::kFailed;
    }
    // The block is read only up to BlockEnd, so bytes after it are not taken as design data.
    read.Block = files::ReadDesignBlock(file, read.Frame.BlockEnd, options);
    if (!read.Block.Ok) {
        SetError(error, read.Block.Error);
        return TContainerLoad::kFailed;
    }
    return TContainerLoad::kLoaded;
}

TContainerLoad LoadDesignContainer(TVLDesigner& designer, const QString& path, TSheetNames& names,
                                   const files::TNewerVersionQuestion& askNewer, QString* error) {
    TContainerRead read;
    const TContainerLoad status = ReadDesignContainer(path, read, askNewer, error);
    // Any status other than kLoaded returns before AdoptDesignBlock, so the designer and names
    // stay as they were.
    if (status != TContainerLoad::kLoaded) return status;
    return AdoptDesignBlock(designer, read.Block, names, error) ? TContainerLoad::kLoaded
                                                                : TContainerLoad::kFailed;
}

} // namespace app
