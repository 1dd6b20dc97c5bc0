#include "dialogs/dialogfont.h"

#include "dialogs/dialogframe.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <cmath>

namespace dialogs {

namespace {

// The face the system draws for a name: a substituted name ("굴림") is no face of the chooser's list.
QString drawnFamily(const QString& name) {
    return QFontInfo(QFont(name)).family();
}

// The face's style that shows the weight and slant: an exact one, else one of the weight (a face
// without an italic shows its upright style), else none.
QString styleOf(const QString& family, bool bold, bool italic) {
    QString sameWeight;
    for (const QString& style : QFontDatabase::styles(family)) {
        const bool styleBold = QFontDatabase::weight(family, style) >= QFont::DemiBold;
        if (styleBold != bold) continue;
        if (QFontDatabase::italic(family, style) == italic) return style;
        if (sameWeight.isEmpty()) sameWeight = style;
    }
    return sameWeight;
}

} // namespace

QFont ChooserFont(const platform::GdiFont& font) {
    const QString family = drawnFamily(font.name);
    QFont f(family);
    f.setPointSize(std::max(1, std::abs(font.size())));
    const bool bold = (font.style & platform::fsBold) != 0;
    const bool italic = (font.style & platform::fsItalic) != 0;
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline((font.style & platform::fsUnderline) != 0);
    f.setStrikeOut((font.style & platform::fsStrikeOut) != 0);
    // The chooser selects its style by name; without one it takes the first of the face's list.
    const QString style = styleOf(family, bold, italic);
    if (!style.isEmpty()) f.setStyleName(style);
    return f;
}

platform::GdiFont FontFromChooser(const QFont& chosen, const platform::GdiFont& current) {
    platform::GdiFont font = current;
    if (chosen.family() != drawnFamily(current.name)) font.name = chosen.family();
    int points = chosen.pointSize();
    if (points <= 0 && chosen.pixelSize() > 0)
        points = std::max(1, static_cast<int>(std::lround(chosen.pixelSize() * 72.0 / font.pixelsPerInch)));
    if (points > 0) font.setSize(points);
    font.style = static_cast<std::uint8_t>(
        (chosen.bold() ? platform::fsBold : 0) | (chosen.italic() ? platform::fsItalic : 0) |
        (chosen.underline() ? platform::fsUnderline : 0) | (chosen.strikeOut() ? platform::fsStrikeOut : 0));
    return font;
}

std::optional<QFont> ChooseTextFont(platform::GdiFont& font, QWidget* parent) {
    std::optional<QFont> chosen = ChooseFont(ChooserFont(font), parent);
    if (chosen) font = FontFromChooser(*chosen, font);
    return chosen;
}

} // namespace dialogs
