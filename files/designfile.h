#pragma once
// Design files given by name (dropped on the design surface, sample designs, the dump tool): the
// kind of file by its header, then its design block.
#include "files/designblock.h"
#include "files/designcontainer.h"

#include <QByteArray>
#include <QString>

namespace files {

enum class TDesignFileFormat {
    kNotMakerFile, // the first 7 characters, upper-cased, are not the maker's name
    kVersion5,     // "VelmoraLumoCraft 5.0 Design File", case and all
    kVersion6,     // "VELMORA LUMO CRAFT 6 DESIGN FILE", upper-cased
    kContainer,    // "Velmora Lumo Craft 7 Design File": the ".dgo" container
    kOlder7,       // any other maker header: a version word at 48, then the block
};

// The format by the first 46 bytes of a file.
TDesignFileFormat DesignFileFormatOf(const QByteArray& head);

// The file kind of a design file by its extension, whatever its case: 3 ".dgo", 2 ".dgm", 1 ".dgn"
// and ".dgt", 0 any other.
std::uint8_t DesignFileKindOf(const QString& path);

enum class TDesignFileStatus {
    kLoaded,
    kNotMakerFile, // show GetLangText(4) "Velmora 디자인 파일이 아닙니다." titled GetLangText(5)
    kDeclined,     // a newer version the user did not want opened
    kFailed,
};

struct TDesignFileRead {
    TDesignFileStatus Status = TDesignFileStatus::kFailed;
    TDesignFileFormat Format = TDesignFileFormat::kNotMakerFile;
    QString Error;
    std::uint16_t Version = 0;
    TContainerFrame Container; // for a container
    TDesignBlockRead Block;
};

// Reads the design file at path. options.Version is replaced by the file's version; the newer-
// version question is asked for versions above 303 (no question: go on). A previous-generation
// file is read with the file kind of its name, which decides how its kind codes are numbered.
TDesignFileRead ReadDesignFile(const QString& path, const TDesignBlockReadOptions& options,
                               const TNewerVersionQuestion& askNewer);

} // namespace files
