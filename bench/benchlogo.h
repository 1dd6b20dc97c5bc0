#pragma once
// The one picture the benchmark designs print on every label: a dark blue disc on white.
#include <QBuffer>
#include <QImage>
#include <QPainter>

inline QImage BenchLogoImage(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(Qt::darkBlue);
    p.drawEllipse(size / 8, size / 8, size - size / 4, size - size / 4);
    return image;
}

inline QByteArray BenchLogoPng(int size) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    BenchLogoImage(size).save(&buffer, "PNG");
    return png;
}
