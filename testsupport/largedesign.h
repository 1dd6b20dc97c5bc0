#pragma once
// Large designs, for measuring what opening one takes: shapes and texts, or pictures of noise (which
// do not compress), on 30 labels of their own or in one object stream, as a design linked to a data
// file is stored. Header only: whoever includes it links files and objects.
#include "objects/ellipse.h"
#include "objects/image.h"
#include "objects/textlabel.h"
#include "testsupport/renderdesignfile.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <cmath>

namespace testsupport {

enum class TLargeContent { kObjects, kPictures };
enum class TLargeLayout { kLabels, kSingleStream };

namespace designdetail {

constexpr int kLabels = 30;
constexpr qint64 kObjectBytes = 100; // about what a shape's record takes

inline TVLSheetInfo Sheet() {
    TVLSheetInfo s;
    s.LabelName = QStringLiteral("BENCH-3x10");
    s.LabelRows = 3;
    s.LabelCols = 10;
    return s;
}

// Four ellipses, then a text.
inline std::unique_ptr<TVLGraphic> Shape(int i) {
    if (i % 5 != 4) {
        auto ellipse = std::make_unique<TVLEllipse>(nullptr);
        ellipse->SetObjectBounds(1 + i % 70, 1 + i % 50, 4, 3);
        return ellipse;
    }
    auto text = std::make_unique<TVLLabel>(nullptr);
    text->Caption = QStringLiteral("Text %1").arg(i);
    text->SetObjectBounds(1 + i % 50, 1 + i % 20, 20, 6);
    return text;
}

inline QByteArray NoisePng(qint64 bytes) {
    const int side = static_cast<int>(std::sqrt(static_cast<double>(bytes) / 3.0)) + 1;
    QImage image(side, side, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.bytesPerLine() / 4);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return png;
}

// The objects of one list: a picture of noise of about that size, or shapes and texts.
inline std::vector<std::unique_ptr<TVLGraphic>> Objects(TLargeContent content, qint64 bytes, int layerTag) {
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    if (content == TLargeContent::kPictures) {
        auto image = std::make_unique<TVLImage>(nullptr);
        image->SetPicture(*TVLPicture::FromData(NoisePng(bytes)));
        image->SetObjectBounds(2, 2, 30, 30);
        objects.push_back(std::move(image));
    } else {
        for (qint64 i = 0; i < bytes / kObjectBytes; ++i) objects.push_back(Shape(static_cast<int>(i)));
    }
    for (auto& object : objects) object->LayerTag = layerTag;
    return objects;
}

} // namespace designdetail

// Writes a ".dgo" file of about the given size: 30 labels of their own, or one object stream.
// False when it cannot be written.
inline bool WriteLargeDesign(const QString& path, TLargeContent content, TLargeLayout layout, qint64 bytes) {
    using namespace designdetail;
    if (layout == TLargeLayout::kLabels) {
        std::vector<testsupport::TRenderDesignLabel> labels;
        for (int label = 1; label <= kLabels; ++label)
            labels.push_back({label, Objects(content, bytes / kLabels, 1 + label)});
        return testsupport::WriteRenderDesign(path, Sheet(), labels);
    }
    files::TDesignBlockSource block;
    block.DesignKind = files::kSingleDesignKind;
    block.Header.Info = Sheet();
    block.Header.SheetLabelName = block.Header.Info.LabelName;
    block.Header.DataFileName = QStringLiteral("data.dbf");
    // A picture of that size takes a long time to compress; a few make the same size.
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    const int lists = content == TLargeContent::kPictures ? kLabels : 1;
    for (int i = 0; i < lists; ++i)
        for (auto& object : Objects(content, bytes / lists, 1)) objects.push_back(std::move(object));
    for (const auto& object : objects) block.Objects.Objects.push_back(object.get());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           files::WriteDesignContainer(file, QStringLiteral("7.0.0.1"), block);
}

} // namespace testsupport
