#include "dialogs/dialogfont.h"

#include <cmath>

namespace dialogs {

QFont OfferedFont(const platform::GdiFont& font) {
    QFont offered(font.name);
    offered.setPointSize(std::max(1, std::abs(font.size())));
    offered.setBold((font.style & platform::fsBold) != 0);
    offered.setItalic((font.style & platform::fsItalic) != 0);
    offered.setUnderline((font.style & platform::fsUnderline) != 0);
    offered.setStrikeOut((font.style & platform::fsStrikeOut) != 0);
    return offered;
}

platform::GdiFont ChosenFont(const QFont& chosen, const platform::GdiFont& current) {
    platform::GdiFont font = current;
    font.name = chosen.family();
    int points = chosen.pointSize();
    if (points <= 0 && chosen.pixelSize() > 0)
        points = std::max(1, static_cast<int>(std::lround(chosen.pixelSize() * 72.0 / font.pixelsPerInch)));
    if (points > 0) font.setSize(points);
    font.style = static_cast<std::uint8_t>(
        (chosen.bold() ? platform::fsBold : 0) | (chosen.italic() ? platform::fsItalic : 0) |
        (chosen.underline() ? platform::fsUnderline : 0) | (chosen.strikeOut() ? platform::fsStrikeOut : 0));
    return font;
}

} // namespace dialogs
