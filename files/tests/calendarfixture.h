#pragma once
// Previous-generation designs written field by field: the header the older-format tests share, and
// a design of labels holding calendar clip art, whose flag lies in a byte today's layout does not
// have.
#include "objects/graphic.h"
#include "platform/binstream.h"
#include "platform/gdiobjects.h"
#include "sheet/sheetinfo.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace filestest {

// The bytes a fixture writer puts down.
inline QByteArray FixtureBytes(const std::function<void(platform::BinWriter&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinWriter w(buffer);
    write(w);
    return bytes;
}

// What a previous-generation header says of its sheet where the fixtures differ; the rest is one
// CD sheet on A4.
struct TV6Sheet {
    QString LabelDescription = QStringLiteral("CD/DVD 라벨 2칸");
    std::int32_t LabelRows = 1;
    std::int32_t LabelCols = 2;
    long double LeftMargin = 10;
    long double TopMargin = 12;
    long double ClipAdjustX = 0.25L;
    long double ClipAdjustY = -0.5L;
    QString DataCaption = QStringLiteral("주소록");
};

// The header of a previous-generation design in the layout of this version.
inline void V6Header(platform::BinWriter& w, std::uint16_t version, const TV6Sheet& sheet = {}) {
    w.string(QStringLiteral("Velmora"));
    w.string(QStringLiteral("CD 라벨"));
    w.string(QStringLiteral("7392"));
    w.string(sheet.LabelDescription);
    w.u8(stRectangle);
    if (version >= 150) w.string(QStringLiteral("CD"));
    w.string(QStringLiteral("A4"));
    for (long double v : {210.0L, 297.0L, 1.5L, 1.5L}) w.extended(v);
    for (std::int32_t v : {0xFFFFFF, 0xEEEEEE, sheet.LabelRows, sheet.LabelCols}) w.i32(v);
    for (long double v : {sheet.LeftMargin, sheet.TopMargin, 10.0L, 12.0L, 0.0L, 4.0L}) w.extended(v);
    w.string(QString());
    w.u8(hsNone);
    for (int i = 0; i < 6; ++i) w.extended(0.0L);
    if (version > 129) {
        w.extended(sheet.ClipAdjustX);
        w.extended(sheet.ClipAdjustY);
        w.string(QStringLiteral("1234567890"));
    }
    w.u8(0);
    w.string(sheet.DataCaption);
    w.string(QString());
    w.i32(1);
    w.i32(0);
    w.string(QString());
}

// A version-222 label stream: a calendar clip-art image without a picture, then a plain one.
inline QByteArray V6CalendarLabelStream() {
    return FixtureBytes([](platform::BinWriter& w) {
        w.u16(222);
        for (const bool calendar : {true, false}) {
            w.u8(otImage);
            for (long double v : {calendar ? 2.0L : 20.0L, 3.0L, 10.0L, 8.0L}) w.extended(v);
            w.i32(0xFFFFFF);
            w.u8(platform::bsSolid);
            w.i32(0);
            w.u8(platform::psSolid);
            w.extended(0.5L);
            w.u8(0);
            w.i32(0);
            w.i32(0);
            w.u8(0);
            w.i32(10001);
            w.u8(0); // no picture
            w.i32(2);
            w.u8(0);
            w.u8(calendar ? 1 : 0);
        }
    });
}

// A previous-generation (version 222) design of a 2 x 2 sheet whose labels 1 and 2 hold the
// stream above.
inline QByteArray Version6LabelsWithCalendarClipArt() {
    return FixtureBytes([](platform::BinWriter& w) {
        QByteArray head = "VELMORA LUMO CRAFT 6 DESIGN FILE";
        head += QByteArray(46 - head.size(), ' ');
        w.bytes(head);
        w.u16(0x0A0D);
        w.u16(222);
        w.u8(2);
        V6Header(w, 222,
                 {.LabelDescription = QStringLiteral("라벨 4칸"),
                  .LabelRows = 2,
                  .LabelCols = 2,
                  .LeftMargin = 60,
                  .TopMargin = 40,
                  .ClipAdjustX = 0,
                  .ClipAdjustY = 0,
                  .DataCaption = QString()});
        w.u16(0);
        for (const std::int32_t label : {1, 2}) {
            const QByteArray stream = V6CalendarLabelStream();
            w.i32(label);
            w.i32(static_cast<std::int32_t>(stream.size()));
            w.bytes(stream);
        }
    });
}

} // namespace filestest
