// What the program looks like: Qt's own dialogs in Korean, the icon on every window, the product
// picture of the splash and About windows, the splash on the screen before the main window, and
// windows that hold their whole layout.
#include "app/application.h"
#include "app/envdialog.h"
#include "app/helpsearch.h"
#include "app/setmarginwindow.h"
#include "app/splash.h"
#include "app/tests/appfixture.h"
#include "dialogs/valueprompt.h"
#include "testsupport/windowlayout.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Checks how the program looks under Qt, building real widgets against the running application.
// One test installs the Korean Qt texts and locale through SetUpProgramLooks, reads translated
// button and file-chooser strings back, and restores the default locale. Another lays out and
// paints the product picture in several fonts and scans its pixels. The splash tests change the
// application font, or install an event filter around ShowSplash, and undo it afterwards. The last
// builds four program windows on the main-window fixture and asks the layout helper which controls
// fall outside them.
bool HasHangul(const QString& text) {
    // Counts a character as Korean only if it is a precomposed Hangul syllable, U+AC00 to U+D7A3,
    // so a single syllable anywhere in the text is enough to pass.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0xac00 && c.unicode() <= 0xd7a3; });
}

TEST(ProgramLooks, QtDialogsSpeakKoreanAndWindowsCarryTheIcon) {
    // The locale in force before the set-up is kept so the last line can restore it for later
    // tests in the same process.
    const QLocale before;
    app::TQtKoreanTexts qtTexts;
    app::SetUpProgramLooks(*qApp, qtTexts);
    EXPECT_EQ(QLocale().language(), QLocale::Korean);

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        QString word;
    } buttons[] = {{QMessageBox::Yes, "예"}, {QMessageBox::No, "아니요"}, {QMessageBox::Cancel, "취소"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(box.button(b.button)->text().contains(b.word))
            << box.button(b.button)->text().toStdString();
    // The file chooser Qt draws itself.
    for (const char* english : {"Look in:", "File &name:", "Files of type:"}) {
        // translate looks the English text up in the QFileDialog context of the installed
        // translators; with no entry it returns the English text, which has no Hangul and fails
        // the check.
        const QString shown = QCoreApplication::translate("QFileDialog", english);
        EXPECT_TRUE(HasHangul(shown)) << english << " -> " << shown.toStdString();
    }
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("폴더"));

    ASSERT_FALSE(QApplication::windowIcon().isNull());
    // Each size is asked of the icon separately, so a missing small or large picture fails for
    // that size alone.
    for (const int size : {16, 48, 256})
        EXPECT_FALSE(QApplication::windowIcon().pixmap(size, size).isNull()) << size;
    QFileDialog chooser;
    EXPECT_FALSE(chooser.windowIcon().isNull());
    QLocale::setDefault(before);
}

// The picture of the splash (above its two labels) and of the About window, in fonts the machine
// may put in place of the window's font: a plain one, the Korean one, wide ones and an unknown one.
TEST(ProductPicture, TheWholeNameFitsThePictureAndKeepsOffTheHole) {
    // The same layout is checked in the splash's picture area and in a fixed 140 by 200 rectangle,
    // each against all seven fonts.
    const QRect areas[] = {app::TfrmSplash().PictureArea(), QRect(0, 0, 140, 200)};
    QFont stretched(QStringLiteral("Liberation Sans"));
    stretched.setStretch(200);
    QFont spaced(QStringLiteral("DejaVu Sans"));
    spaced.setLetterSpacing(QFont::PercentageSpacing, 140);
    // A stretch of 200, 140 percent letter spacing and an unknown face all make the drawn text
    // differ from the plain font, so the name must still fit however Qt substitutes or widens it.
    const QFont fonts[] = {QFont(QStringLiteral("Liberation Sans")),
                           QFont(QStringLiteral("NanumGothic")),
                           QFont(QStringLiteral("URW Gothic")),
                           QFont(QStringLiteral("DejaVu Sans Mono")),
                           QFont(QStringLiteral("No Such Face")),
                           stretched,
                           spaced};
    for (const QRect& area : areas) {
        for (const QFont& font : fonts) {
            const std::string what = QStringLiteral("%1 in %2x%3")
                                         .arg(QFontInfo(font).family())
                                         .arg(area.width())
                                         .arg(area.height())
                                         .toStdString();
            const app::TProductLayout layout = app::LayOutProduct(area, font);
            // Joining the lines with spaces checks that no word of the name was dropped or cut,
            // however the layout broke it into lines.
            EXPECT_EQ(layout.NameLines.join(u' '), QStringLiteral("Velmora Ora Vix")) << what;
            EXPECT_GE(layout.NameFont.pixelSize(), 12) << what;
            EXPECT_TRUE(area.contains(layout.NameInk)) << what;
            EXPECT_FALSE(layout.NameInk.intersects(layout.Hole)) << what;

            // What is painted: nothing beside the disc but the name, and the hole stays white.
            QImage image(area.size(), QImage::Format_RGB32);
            QPainter p(&image);
            p.setFont(font);
            app::PaintProduct(p, QRect(QPoint(0, 0), area.size()));
            p.end();
            // PaintProduct draws into an image whose origin is the area's top-left, while the
            // layout's rectangles are in area coordinates. Shifting by minus the top-left maps
            // them to image pixels: for an area at (10, 20), a disc at (30, 40) moves to (20, 20).
            const QPoint shift = -area.topLeft();
            const QRect disc = layout.Disc.translated(shift), hole = layout.Hole.translated(shift);
            // The ink box is widened by one pixel on every side so anti-aliased edge pixels count
            // as name, not as stray.
            const QRect name = layout.NameInk.translated(shift).adjusted(-1, -1, 1, 1);
            const QPointF holeCentre = QRectF(hole).center();
            // Only pixels more than 4 pixels inside the hole's edge count as over it, which leaves
            // out the blended rim; a 40-pixel hole tests a radius of 16.
            const double holeInside = hole.width() / 2.0 - 4;
            int inked = 0, stray = 0, overHole = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
                    if (white) continue;
                    // A non-white pixel counts as name ink first, and as stray only if it is also
                    // outside the disc; the hole check runs on every non-white pixel, name or not.
                    if (name.contains(x, y))
                        ++inked;
                    else if (!disc.contains(x, y))
                        ++stray;
                    // Distance is measured from the pixel's centre, hence the half-pixel offsets.
                    if (std::hypot(x + 0.5 - holeCentre.x(), y + 0.5 - holeCentre.y()) < holeInside)
                        ++overHole;
                }
            }
            EXPECT_GT(inked, 50) << what;
            EXPECT_EQ(stray, 0) << what;
            EXPECT_EQ(overHole, 0) << what;
        }
    }
}

// The build and copyright lines at the splash's foot are whole and side by side, whatever the font.
TEST(Splash, TheFootLinesAreWholeInAnyFont) {
    // The application font changes on each pass and is put back at the end so later tests start
    // with the font they expect.
    const QFont original = QApplication::font();
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPixelSize(15);
    for (const QFont& font : {original, QFont(QStringLiteral("URW Gothic")), wide}) {
        QApplication::setFont(font);
        app::TfrmSplash splash;
        // Stopping the timer keeps the splash's timer from acting while its labels are measured.
        splash.Timer()->stop();
        const QLabel* copyright = splash.findChild<QLabel*>(QStringLiteral("lbCopyright"));
        ASSERT_TRUE(copyright);
        for (const QLabel* line : {copyright, static_cast<const QLabel*>(splash.VersionLabel())}) {
            // The text's advance in the label's own font must not exceed the label's width, which
            // catches a line that would be clipped.
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width())
                << line->text().toStdString() << " in " << QFontInfo(font).family().toStdString();
            EXPECT_TRUE(splash.rect().contains(line->geometry()));
            EXPECT_FALSE(line->geometry().intersects(splash.PictureArea()));
        }
        EXPECT_FALSE(copyright->geometry().intersects(splash.VersionLabel()->geometry()));
    }
    QApplication::setFont(original);
}

// Counts the paint events of splash windows.
class SplashPaints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Only paint events sent to a splash window are counted; returning false lets every event
        // go on to its receiver.
        if (event->type() == QEvent::Paint && qobject_cast<app::TfrmSplash*>(receiver)) ++count;
        return false;
    }
};

TEST(Splash, IsOnTheScreenAndPaintedBeforeTheMainWindowIsBuilt) {
    SplashPaints paints;
    qApp->installEventFilter(&paints);
    // The filter is installed only for the span of ShowSplash, so a count above zero means the
    // splash was painted before ShowSplash returned.
    QPointer<app::TfrmSplash> splash = app::ShowSplash();
    qApp->removeEventFilter(&paints);
    ASSERT_FALSE(splash.isNull());
    ASSERT_TRUE(splash->windowHandle());
    EXPECT_TRUE(splash->windowHandle()->isExposed());
    EXPECT_GT(paints.count, 0);
    splash->Timer()->stop();
    splash->close();
    // Any deferred deletion posted for the splash is run now instead of in a later test's event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's own windows hold their whole layout, so every control takes a click where it is drawn.
using WindowLayout = apptest::MainWindowTest;

TEST_F(WindowLayout, EveryWindowHoldsItsWholeLayout) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    // Each window is made through a factory, so it is built under its own trace and destroyed at
    // the end of its iteration; the first two capture the fixture's settings and designer by
    // reference.
    const std::vector<Case> cases = {
        {"options", [&] { return std::make_unique<app::TfrmEnv>(settings, designer()); }},
        {"margins", [&] { return std::make_unique<app::TfrmSetMargin>(settings, designer(), window.get()); }},
        {"value prompt", [] { return std::make_unique<TfmLeadGetValue>(); }},
        {"help search", [] { return std::make_unique<TfrmHSearch>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> made = c.make();
        // An empty list means every control lies inside its window; on failure the names that
        // ControlsOutside returned are printed.
        EXPECT_EQ(testsupport::ControlsOutside(*made), std::vector<std::string>{});
    }
}

} // namespace
