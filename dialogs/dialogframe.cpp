/*
 * Keeps three replaceable hooks, for the modal run and the font and colour choosers, in
 * function-local statics that the Set functions overwrite. RunModal, ChooseFont and ChooseColor
 * try the hook first and fall back to QDialog::exec, QFontDialog and QColorDialog when it is
 * empty. ColorButton picks through ChooseColor, so a test that answers the colour hook also
 * answers every such button.
 */
#include "dialogs/dialogframe.h"

#include "common/langtext.h"
#include "objects/graphic.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPainter>
#include <QPixmap>

namespace dialogs {

namespace {

// The runner starts empty, which RunModal reads as a call to QDialog::exec; the two choosers below
// start empty in the same way.
ModalRunner& modalRunner() {
    static ModalRunner runner;
    return runner;
}

FontChooser& fontChooser() {
    static FontChooser chooser;
    return chooser;
}

ColorChooser& colorChooser() {
    static ColorChooser chooser;
    return chooser;
}

} // namespace

// Moving an empty function in restores the default, which is how ScopedDialogAnswers undoes a
// test's answers.
void SetModalRunner(ModalRunner runner) {
    modalRunner() = std::move(runner);
}

void SetFontChooser(FontChooser chooser) {
    fontChooser() = std::move(chooser);
}

void SetColorChooser(ColorChooser chooser) {
    colorChooser() = std::move(chooser);
}

int RunModal(QDialog& dialog) {
    if (modalRunner()) return modalRunner()(dialog);
    return dialog.exec();
}

namespace {

// What a font chooser shows of a font: its face, size and style.
bool ShowsAlike(const QFont& a, const QFont& b) {
    // Bold and italic are compared only through the style name the font database derives for each
    // font, not as separate flags.
    return a.family() == b.family() && a.pointSize() == b.pointSize() &&
           QFontDatabase::styleString(a) == QFontDatabase::styleString(b) && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

} // namespace

std::optional<QFont> ChooseFont(const QFont& current, QWidget* parent) {
    if (fontChooser()) return fontChooser()(current, parent);
    QFontDialog dialog(parent);
    dialog.setCurrentFont(current);
    // A style the face lacks (italic of a face without one) shows as the nearest one; OK without a
    // change hands back the font as it was offered, not that nearest style.
    const QFont shown = dialog.currentFont();
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    const QFont chosen = dialog.currentFont();
    return ShowsAlike(chosen, shown) ? current : chosen;
}

std::optional<QColor> ChooseColor(const QColor& current, QWidget* parent) {
    if (colorChooser()) return colorChooser()(current, parent);
    // QColorDialog::getColor gives an invalid colour when the user cancels, and that becomes
    // nullopt.
    const QColor color = QColorDialog::getColor(current, parent);
    if (!color.isValid()) return std::nullopt;
    return color;
}

void PrepareDialog(QDialog& dialog, const QString& title, QSize client) {
    dialog.setWindowTitle(title);
    dialog.setFixedSize(client);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, platform::toQColor(kDialogColor));
    dialog.setPalette(palette);
    // Without autoFillBackground, the Window colour set above would not be painted behind the
    // dialog.
    dialog.setAutoFillBackground(true);
    dialog.setFont(QFont(QStringLiteral("Tahoma"), 9));
}

QString ObjectDialogTitle(const TVLGraphic& object) {
    return object.DisplayName + GetLangText(15);
}

void PrepareObjectDialog(QDialog& dialog, const TVLGraphic& object, QSize client) {
    PrepareDialog(dialog, ObjectDialogTitle(object), client);
}

QDialogButtonBox* MakeOkCancel(QDialog& dialog) {
    // The box is parented to the dialog, which deletes it. OK is the default button, so Enter
    // accepts.
    auto* box = new QDialogButtonBox(&dialog);
    box->addButton(GetLangText(69), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(GetLangText(70), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setColor(color_);
    connect(this, &QPushButton::clicked, this, &ColorButton::choose);
}

void ColorButton::setColor(platform::TColor color) {
    color_ = color;
    // The outline is drawn one pixel in from the right and bottom, so the whole border of the 32
    // by 14 swatch falls inside the pixmap.
    QPixmap swatch(32, 14);
    swatch.fill(platform::toQColor(color));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void ColorButton::choose() {
    const std::optional<QColor> chosen = ChooseColor(platform::toQColor(color_), this);
    if (!chosen) return;
    // A cancelled choice leaves the colour as it was and emits nothing. colorChanged follows
    // setColor, so a listener reads the new colour.
    setColor(platform::fromQColor(*chosen));
    emit colorChanged(color_);
}

ScopedDialogAnswers::~ScopedDialogAnswers() {
    // All three hooks are cleared, including any that the test never set.
    SetModalRunner({});
    SetFontChooser({});
    SetColorChooser({});
}

} // namespace dialogs
