/*
 * Sets up the program's application object, whose notify override sees each event Qt delivers.
 * notify counts nested deliveries on the GUI thread and sends any exception to an error handler.
 * On the first error the handler prints it, shows a message box, runs an optional save and ends
 * the program with exit code 3. The constructor installs the Korean Qt texts and the window icon
 * before any window exists, and it wires the handler's End to EndProgram. TDeliveryCount and
 * DeliveryDepth share one file-local counter, and only deliveries on the GUI thread change it.
 */
#include "app/application.h"

#include "platform/messagebox.h"
#include "setup/programicon.h"

#include <QBuffer>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>

namespace app {

// Handle passes this to End, and no other shown code uses it.
inline constexpr int kErrorExitCode = 3;
// Each window hands every size to the window system when it is made, so no size beyond what a
// title bar or task switcher draws; launchers show the desktop entry's scalable icon.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128};

void TAppExceptionHandler::Handle(const QString& what) {
    std::fprintf(stderr, "oravix: unexpected error: %s\n", what.toLocal8Bit().constData());
    // The flag is set before the box and the save run. An error raised while either of them is
    // under way is only printed, so only the first error shows a box and ends the program.
    if (ending_) return;
    ending_ = true;
    platform::messageBoxes().show(
        platform::mainWindow(),
        QStringLiteral("예기치 않은 오류가 발생하여 프로그램을 끝냅니다.\n\n%1").arg(what),
        QStringLiteral("Ora Vix"), platform::MB_OK | platform::MB_ICONSTOP);
    // Both callbacks are optional, and an empty one is skipped. A save that throws is reported,
    // but End still runs afterwards.
    if (SaveBeforeEnd) {
        try {
            SaveBeforeEnd();
        } catch (...) {
            std::fprintf(stderr, "oravix: the design could not be saved before the end\n");
        }
    }
    if (End) End(kErrorExitCode);
}

void EndProgram(int code) {
    QCoreApplication::exit(code);
    // exit() does nothing while no loop runs; this ends the main loop once it does.
    QTimer::singleShot(0, QCoreApplication::instance(), [code] { QCoreApplication::exit(code); });
}

// Both catch clauses fall through to the final return. After an exception, notify therefore
// reports the event as not handled.
bool DeliverGuarded(const std::function<bool()>& deliver, TAppExceptionHandler& handler) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        // The message is read in the local 8-bit encoding, the same one Handle uses to write it
        // back to standard error.
        handler.Handle(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        handler.Handle(QStringLiteral("unknown exception"));
    }
    return false;
}

// Renders the same SVG once for each entry of kIconSizes, giving up to seven pixmaps in one icon.
// A size whose image comes back null is skipped, so the icon can end up with fewer sizes or none.
QIcon ProgramIcon() {
    QIcon icon;
    const QByteArray svg = setup::ProgramIconSvg();
    for (const int size : kIconSizes) {
        // The reader consumes its device when it reads. Each size therefore gets a new buffer over
        // the same bytes.
        QBuffer source;
        source.setData(svg);
        QImageReader reader(&source, "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Answers only the three entries in gaps. Any other text gives an empty string, which makes Qt ask
// the next translator or keep the source text.
QString TQtKoreanTexts::TGaps::translate(const char* context, const char* sourceText, const char*,
                                         int) const {
    // The kinds of entry the file chooser lists, which Qt's Korean translation leaves out.
    static const struct {
        const char* Context;
        const char* Source;
        const char* Korean;
    } gaps[] = {
        {"QAbstractFileIconProvider", "Drive", "드라이브"},
        {"QAbstractFileIconProvider", "Folder", "폴더"},
        {"QAbstractFileIconProvider", "Shortcut", "바로 가기"},
    };
    // The strcmp calls below need non-null pointers, so a null context or source has no match.
    if (!context || !sourceText) return {};
    for (const auto& gap : gaps)
        if (std::strcmp(context, gap.Context) == 0 && std::strcmp(sourceText, gap.Source) == 0)
            return QString::fromUtf8(gap.Korean);
    return {};
}

// Qt asks translators in the reverse of their install order. qtbase_ is installed after gaps_, so
// it answers first, and gaps_ fills only what it leaves empty. gaps_ is installed even when
// loading qtbase fails, so its three entries are Korean in any case. Because of &&, a failed load
// leaves qtbase_ uninstalled, and false is returned.
bool TQtKoreanTexts::Install() {
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    QCoreApplication::installTranslator(&gaps_);
    // load builds file names from the prefix, the separator and the locale's languages, such as
    // qtbase_ko_KR and then qtbase_ko. It looks for them in Qt's own translations folder.
    return qtbase_.load(korean, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&qtbase_);
}

void SetUpProgramLooks(QApplication& application, TQtKoreanTexts& qtTexts) {
    if (!qtTexts.Install())
        std::fprintf(stderr, "oravix: Qt's Korean texts are not installed; its dialogs stay in English\n");
    application.setWindowIcon(ProgramIcon());
}

// The icon and the texts are in place before the first window is made, so that window already
// shows them. SaveBeforeEnd is left empty here.
TOravixApplication::TOravixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetUpProgramLooks(*this, qtTexts_);
    errors_.End = EndProgram;
}

namespace {
// Read and written on the GUI thread only.
int deliveryDepth = 0;

// Returns false before the application object exists or after it is gone. DeliveryDepth and
// TDeliveryCount then neither read nor change the counter.
bool OnGuiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}
} // namespace

// Other threads get 0 rather than the GUI thread's count, since only the GUI thread reads or
// writes it.
int TOravixApplication::DeliveryDepth() {
    return OnGuiThread() ? deliveryDepth : 0;
}

// counted_ keeps the thread check made at construction. The destructor then undoes exactly the
// increment this object made.
TOravixApplication::TDeliveryCount::TDeliveryCount() : counted_(OnGuiThread()) {
    if (counted_) ++deliveryDepth;
}

TOravixApplication::TDeliveryCount::~TDeliveryCount() {
    if (counted_) --deliveryDepth;
}

// The count lives for the whole delivery, including any loop the receiver runs inside it, so
// events delivered there see a depth of 2 or more. It is destroyed after DeliverGuarded returns,
// whether or not the receiver threw.
bool TOravixApplication::notify(QObject* receiver, QEvent* event) {
    const TDeliveryCount count;
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, errors_);
}

} // namespace app
