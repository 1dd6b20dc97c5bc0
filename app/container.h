#pragma once
// The main window's ".dgo" container around the designer's design block: saving it (to a file of
// its own in the same folder that replaces the target only when every byte was written), reading
// it back onto the designer, and telling design files apart by their first bytes.
#include "app/designstore.h"
#include "files/designcontainer.h"

#include <QByteArray>
#include <QString>

class TVLDesigner;

namespace app {

// What the first 32 bytes of a file say it is.
enum class TDesignFileHead {
    kUnreadable, // missing, or shorter than the header
    kContainer,  // "Velmora Lumo Craft 7 Design File"
    kVersion6,   // "VelMora Lumo Craft 6 Design File"
    kOther,      // anything else
};
TDesignFileHead DesignFileHeadOf(const QByteArray& head);
// Reads bytes 0 to 45 of the file.
TDesignFileHead DesignFileHeadOfFile(const QString& path);

// The newer-version question of the container reader: "질의", Yes/No.
bool AskOpenNewerDesign(std::uint16_t version);
// Its text, with the single CR line breaks the file format's program used.
QString NewerDesignQuestionText();

// Writes the designer's design as a container at path. Nothing of an existing file changes unless
// the whole container was written. False, with a message, otherwise.
bool SaveDesignContainer(TVLDesigner& designer, const TSheetNames& names, const TDataLink& link,
                         const QString& path, const QString& programVersion, QString* error = nullptr);

enum class TContainerLoad { kLoaded, kNotMakerFile, kDeclined, kFailed };

struct TContainerRead {
    files::TContainerFrame Frame;
    files::TDesignBlockRead Block;
};

// Reads the container whole (frame and design block) without touching any designer. Status Loaded
// when it can be put on a designer.
TContainerLoad ReadDesignContainer(const QString& path, TContainerRead& read,
                                   const files::TNewerVersionQuestion& askNewer, QString* error = nullptr);

// Reads the container and puts it on the designer; a file that does not read leaves the designer as
// it was.
TContainerLoad LoadDesignContainer(TVLDesigner& designer, const QString& path, TSheetNames& names,
                                   const files::TNewerVersionQuestion& askNewer, QString* error = nullptr);

} // namespace app
