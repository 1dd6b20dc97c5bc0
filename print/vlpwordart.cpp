// Draw of word art: the text along a straight line, or letter by letter around a circle, with one
// shadow or a stepped 3D shadow.
#include "platform/rounding.h"
#include "print/vlptextobjects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace platform;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

long double radians(long double degrees) {
    return degrees * kPi / 180.0L;
}
long double tenthsToRadians(long double tenths) {
    return radians(tenths / 10.0L);
}

// The shadow copies of one piece of text: the offsets (x right, y up, in pixels) from its own
// position along direction s, and their colours, farthest first.
struct ShadowCopy {
    QPoint offset;
    TColor color;
};

std::vector<ShadowCopy> shadowCopies(const GdiCanvas& canvas, const TVLPWordArtObject& o, long double s) {
    std::vector<ShadowCopy> copies;
    if (!o.ShowShadow) return copies;
    const auto offsetAt = [&](int d) {
        return QPoint(platform::Round(std::cos(s) * d), platform::Round(std::sin(s) * d));
    };
    if (!o.Shadow3D) {
        copies.push_back({offsetAt(MillimetersToDevicePixels(canvas, o.ShadowDistance)), o.ShadowColor});
        return copies;
    }
    const int steps = std::min(o.Total3DStep, kMaxWordArt3DSteps);
    QPoint previous(0, 0);
    for (int k = steps - 1; k >= 1; --k) {
        const int d = MillimetersToDevicePixels(canvas, o.ShadowDistance / (steps - 1) * k);
        const QPoint offset = offsetAt(d);
        if (offset == previous) continue;
        previous = offset;
        copies.push_back({offset, StepColor(o.Shadow3DColor, o.ShadowColor, steps - 1, k)});
    }
    return copies;
}

void setTextColor(GdiCanvas& canvas, TColor color) {
    GdiFont f = canvas.font();
    f.color = color;
    canvas.setFont(f);
}

void setEscapement(GdiCanvas& canvas, int tenths) {
    GdiFont f = canvas.font();
    f.escapement = tenths;
    canvas.setFont(f);
}

void drawAlongLine(GdiCanvas& canvas, const TVLPWordArtObject& o, const GdiRect& box) {
    const long double a = radians(o.Angle);
    const QSize extent = canvas.textExtent(o.Text);
    const long double tw = extent.width();
    const long double th = extent.height();
    const int dx = platform::Trunc(((box.width()) - tw * std::cos(a) - th * std::sin(a)) / 2);
    const int dy = platform::Trunc(((box.height()) - th * std::cos(a) + tw * std::sin(a)) / 2);
    const TColor textColor = canvas.font().color;
    setEscapement(canvas, o.Angle * 10);
    const long double s = radians(static_cast<long double>(o.Angle) + o.ShadowAngle);
    for (const ShadowCopy& copy : shadowCopies(canvas, o, s)) {
        setTextColor(canvas, copy.color);
        canvas.textRect(box, box.left + copy.offset.x() + dx, box.top + dy - copy.offset.y(), o.Text);
    }
    setTextColor(canvas, textColor);
    canvas.textRect(box, box.left + dx, box.top + dy, o.Text);
}

// Code points, a surrogate pair kept whole.
QStringList characters(const QString& text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out << text.mid(i, 2);
            ++i;
        } else {
            out << QString(text.at(i));
        }
    }
    return out;
}

void drawAroundCircle(GdiCanvas& canvas, const TVLPWordArtObject& o, const GdiRect& box) {
    const QSize extent = canvas.textExtent(o.Text);
    const long double tw = extent.width();
    const long double th = extent.height();
    const int rd = std::min(box.width(), box.height()) / 2;
    const long double c = 2 * kPi * (rd - th / 2);
    // A circle too small for the text's height has no length to lay the letters on.
    if (rd <= 0 || !(c > 0)) return;
    const int cx = box.left + rd;
    const int cy = box.top + rd;
    const TColor textColor = canvas.font().color;
    long double p = platform::Round(tw * 3600 / c / 2) + 900 + static_cast<long double>(o.RotateAngle) * 10;

    const auto drawLetter = [&](const QString& letter, long double e, long double radius) {
        const QPoint pos(platform::Round(std::cos(tenthsToRadians(p)) * radius),
                         platform::Round(std::sin(tenthsToRadians(p)) * radius));
        setEscapement(canvas, platform::Round(e));
        const long double s = tenthsToRadians(e + static_cast<long double>(o.ShadowAngle) * 10);
        for (const ShadowCopy& copy : shadowCopies(canvas, o, s)) {
            setTextColor(canvas, copy.color);
            canvas.textOut(cx + pos.x() + copy.offset.x(), cy - (pos.y() + copy.offset.y()), letter);
        }
        setTextColor(canvas, textColor);
        canvas.textOut(cx + pos.x(), cy - pos.y(), letter);
    };

    const QStringList letters = characters(o.Text);
    if (o.ArcDirection == 0) {
        for (const QString& letter : letters) {
            const long double w = canvas.textExtent(letter).width();
            const long double e = p - platform::Round(w * 1800 / c) - 900;
            drawLetter(letter, e, rd);
            p -= platform::Round(w * 3600 / c);
        }
    } else {
        for (qsizetype i = letters.size() - 1; i >= 0; --i) {
            const long double w = canvas.textExtent(letters.at(i)).width();
            p -= platform::Round(w * 3600 / c);
            const long double e = platform::Round(w * 1800 / c) + p - 900 - 1800;
            drawLetter(letters.at(i), e, rd - th);
        }
    }
}

} // namespace

void TVLPWordArtObject::Draw(GdiCanvas& canvas, int dpi, QPoint origin, const TVLPDrawContext*) const {
    if (Text.trimmed().isEmpty()) return;
    ApplyBrush(canvas, Brush);
    ApplyFont(canvas, Font, dpi);
    ApplyPen(canvas, Pen);
    const GdiRect box{print::HundredthsToDevice(X, dpi, origin.x()),
                      print::HundredthsToDevice(Y, dpi, origin.y()),
                      print::HundredthsToDevice(Right, dpi, origin.x()),
                      print::HundredthsToDevice(Bottom, dpi, origin.y())};
    canvas.setBrush(GdiBrush{canvas.brush().color, bsClear});
    const GdiFont own = canvas.font();
    if (WordartType == 0)
        drawAlongLine(canvas, *this, box);
    else if (WordartType == 1)
        drawAroundCircle(canvas, *this, box);
    canvas.setFont(own);
}
