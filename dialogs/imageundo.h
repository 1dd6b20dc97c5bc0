#pragma once
// The image editor's undo ring: each step is a snapshot file in the temp folder named "$." and a
// three-digit number that starts again at 1 after MaxUndoLevel. Steps are limited by count and by
// the bytes their files take; destroying a step deletes its file.
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace dialogs {

// One undo step: the name of its snapshot file in the temp folder.
class TUndoInfo {
public:
    TUndoInfo(QString folder, QString fileName) : folder_(std::move(folder)), FileName(std::move(fileName)) {}
    TUndoInfo(const TUndoInfo&) = delete;
    TUndoInfo& operator=(const TUndoInfo&) = delete;
    ~TUndoInfo();

private:
    QString folder_;

public:
    QString FileName;
    long long Bytes = 0;
    QString Path() const { return folder_ + FileName; }
};

// Snapshots are never allowed to take more than this much of the temp folder together.
inline constexpr long long kMaxUndoBytes = 1024LL * 1024 * 1024;

// A picture written and read back exactly (pixels, format and palette), fast enough for every
// command; false when the file cannot be written, with the cause in Korean (FileDeviceFaultText).
bool WriteSnapshot(const QImage& image, const QString& path, QString* cause = nullptr);
std::optional<QImage> ReadSnapshot(const QString& path);

class TImageUndoRing {
public:
    // folder ends with a separator; a level below 1 is taken as 1.
    TImageUndoRing(QString folder, int maxUndoLevel, long long maxBytes = kMaxUndoBytes);
    TImageUndoRing(const TImageUndoRing&) = delete;
    TImageUndoRing& operator=(const TImageUndoRing&) = delete;
    ~TImageUndoRing() { ClearUndo(); }

    int MaxUndoLevel() const { return maxUndoLevel_; }
    void SetMaxUndoLevel(int level);

    // A new step holding picture; on a failed write no step is kept and false is returned, with
    // fault naming the file and the cause (CannotWriteFileText).
    bool SaveUndo(const QImage& picture, QString* fault = nullptr);
    // Drops the newest step; with restore, gives the picture it held (nothing when there is no
    // step or its file no longer reads).
    std::optional<QImage> Undo(bool restore);
    void ClearUndo();

    bool Empty() const { return UndoList.empty(); }
    const std::vector<std::unique_ptr<TUndoInfo>>& Steps() const { return UndoList; }
    int UndoIndex = 0;
    bool UndoWrapped = false;

private:
    void Trim();
    std::vector<std::unique_ptr<TUndoInfo>> UndoList;
    QString folder_;
    int maxUndoLevel_ = 1;
    long long maxBytes_ = kMaxUndoBytes;
};

} // namespace dialogs
