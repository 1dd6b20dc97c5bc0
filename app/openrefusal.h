#pragma once
// Why a design file was not opened, in the words the user is shown: the file and the real reason
// (it is not there, is a folder or no file at all, cannot be read, its label files cannot be
// written, or its data is damaged), whichever way it came in.
#include "platform/readfile.h"

#include <QString>
#include <optional>

namespace app {

enum class TDesignRefusal {
    kMissing,
    kFolder,
    kNotAFile,
    kUnreadable,  // Errno says why
    kCannotWrite, // the design read, but its label files cannot be written (a full disk)
    kDamaged,     // Detail is the reader's own message
    kTooLarge,    // larger than any design; Size says how large
};

struct TRefusedDesign {
    TDesignRefusal Why = TDesignRefusal::kDamaged;
    int Errno = 0;
    QString Detail;
    qint64 Size = 0;
};

// The refusal of a file that did not open; nothing for one that did.
std::optional<TRefusedDesign> RefusalOfOpen(const platform::TReadOpen& open);

// Why path is not read as a design, found without reading it: no regular file, or one larger than
// any design. Every way a design comes in asks this first, so a huge file is neither hashed nor read.
std::optional<TRefusedDesign> RefusalBeforeReading(const QString& path);

// The refusal of a design that read but could not be put on a designer: its label files could not
// be written in labelFolder (unwritable), or its objects do not read (the reader's error).
TRefusedDesign AdoptRefusal(bool unwritable, const QString& labelFolder, const QString& error = {});

// The message box text: the file, then the reason. For kCannotWrite, Detail is the folder that
// cannot be written.
QString RefusedDesignText(const QString& path, const TRefusedDesign& refusal);

// The reason alone, for a box that says itself which file did not open (a clip file).
QString RefusalReasonText(const QString& path, const TRefusedDesign& refusal);

// The system's reason for errno, in Korean.
QString SystemReasonText(int errorNumber);

} // namespace app
