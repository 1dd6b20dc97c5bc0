// make_metafile_design FILE METAFILE: writes a ".dgo" design of one label holding the metafile
// (any picture file) as a picture object, for trying one in the designer or the tools by hand.
#include "objects/image.h"
#include "objects/picture.h"
#include "testsupport/renderdesignfile.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_metafile_design FILE METAFILE\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_metafile_design: %s cannot be read\n", argv[2]);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    TVLSheetInfo sheet;
    sheet.LabelName = QStringLiteral("METAFILE");
    sheet.LabelRows = 1;
    sheet.LabelCols = 1;
    std::vector<testsupport::TRenderDesignLabel> labels(1);
    labels[0].Label = 1;
    auto image = std::make_unique<TVLImage>(nullptr);
    const TPictureKind kind = objects::SniffPictureKind(bytes);
    image->SetPicture(TVLPicture::FromStored(kind == kPictureNone ? kPictureMetafile : kind, bytes));
    image->FitMode = 2;
    image->SetObjectBounds(10, 10, 100, 50);
    image->LayerTag = 10001;
    labels[0].Objects.push_back(std::move(image));
    if (!testsupport::WriteRenderDesign(QString::fromLocal8Bit(argv[1]), sheet, labels)) {
        std::fprintf(stderr, "make_metafile_design: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
