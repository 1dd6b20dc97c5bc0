#include "dialogs/fontexchange.h"

#include "dialogs/dialogframe.h"

#include <QPlainTextEdit>

namespace dialogs {

QFont DialogFontOf(const platform::GdiFont& font) {
    QFont f(font.name);
    f.setPointSize(std::max(1, font.size()));
    f.setBold((font.style & platform::fsBold) != 0);
    f.setItalic((font.style & platform::fsItalic) != 0);
    f.setUnderline((font.style & platform::fsUnderline) != 0);
    f.setStrikeOut((font.style & platform::fsStrikeOut) != 0);
    return f;
}

platform::GdiFont GdiFontFrom(const QFont& chosen, const platform::GdiFont& base) {
    platform::GdiFont font = base;
    font.name = chosen.family();
    if (chosen.pointSize() > 0) font.setSize(chosen.pointSize());
    std::uint8_t style = 0;
    if (chosen.bold()) style |= platform::fsBold;
    if (chosen.italic()) style |= platform::fsItalic;
    if (chosen.underline()) style |= platform::fsUnderline;
    if (chosen.strikeOut()) style |= platform::fsStrikeOut;
    font.style = style;
    return font;
}

platform::GdiFont MakeGdiFont(const QString& face, int points) {
    platform::GdiFont font;
    font.name = face;
    font.setSize(points);
    font.color = platform::clBlack;
    return font;
}

std::optional<QFont> ChooseGdiFont(platform::GdiFont& font, QWidget* parent) {
    std::optional<QFont> chosen = ChooseFont(DialogFontOf(font), parent);
    if (chosen) font = GdiFontFrom(*chosen, font);
    return chosen;
}

QStringList MemoLines(const QPlainTextEdit& memo) {
    const QString text = memo.toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace dialogs
