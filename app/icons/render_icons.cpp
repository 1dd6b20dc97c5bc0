// oravix-icons SVG_FOLDER OUTPUT_FOLDER: renders every toolbar and palette picture from its SVG
// source into a PNG of 24 x 24 pixels, and beside it the grey look of a disabled button
// ("<name>_g.png"). Runs at build time without a display.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr int kPictureSize = 24;

// The disabled look: the picture's brightness, lightened, at two thirds of its opacity.
QImage Grey(const QImage& picture) {
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            const int light = 110 + qGray(p) * 145 / 255;
            line[x] = qRgba(light, light, light, qAlpha(p) * 2 / 3);
        }
    }
    return grey;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: oravix-icons SVG_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "oravix-icons: %s cannot be made\n", argv[2]);
        return 1;
    }
    int written = 0;
    for (const QString& name : sources.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        QSvgRenderer svg(sources.filePath(name));
        if (!svg.isValid()) {
            std::fprintf(stderr, "oravix-icons: %s is not a picture\n", qPrintable(name));
            return 1;
        }
        QImage picture(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
        }
        const QString base = QDir(output).filePath(name.chopped(4));
        if (!picture.save(base + QStringLiteral(".png")) ||
            !Grey(picture).save(base + QStringLiteral("_g.png"))) {
            std::fprintf(stderr, "oravix-icons: %s cannot be written\n", qPrintable(base));
            return 1;
        }
        ++written;
    }
    std::printf("oravix-icons: %d pictures\n", written);
    return 0;
}
