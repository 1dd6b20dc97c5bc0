#pragma once
// Writing small per-label design files for the render tool's tests and benchmarks: a sheet, the
// common layer and labels' own objects, each list measured from its label's corner.
#include "files/designcontainer.h"
#include "files/objectstream.h"
#include "objects/graphic.h"

#include <QFile>
#include <QString>
#include <memory>
#include <vector>

namespace tools {

struct TRenderDesignLabel {
    int Label = 0; // 0 the common layer
    std::vector<std::unique_ptr<TVLGraphic>> Objects;
};

// A ".dgo" file of design kind 3 with the labels' object streams. False when it cannot be written.
inline bool WriteRenderDesign(const QString& path, const TVLSheetInfo& sheet,
                              const std::vector<TRenderDesignLabel>& labels, std::uint8_t landscape = 0) {
    files::TDesignBlockSource block;
    block.DesignKind = 3;
    block.Header.SheetBrand = sheet.SheetCode;
    block.Header.SheetDescription = sheet.LabelDescription;
    block.Header.SheetLabelName = sheet.LabelName;
    block.Header.Info = sheet;
    block.Header.Landscape = landscape;
    for (const TRenderDesignLabel& label : labels) {
        files::TStreamContent content;
        for (const auto& object : label.Objects) content.Objects.push_back(object.get());
        const QByteArray stream = files::ObjectStreamBytes(content, {});
        if (stream.isEmpty()) return false;
        block.Labels.push_back({label.Label, stream});
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           files::WriteDesignContainer(file, QStringLiteral("7.0.0.1"), block);
}

} // namespace tools
