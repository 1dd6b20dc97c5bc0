// OravixUpdate: applies the update work list the designer left and starts the designer again.
//
// ORAVIX_UPDATER_TEST=1 (test runs only): message boxes are not shown but written to standard output as
// "BOX <text>" lines, and the window closes itself as soon as the list was applied.
#include "common/useraccess.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/qtlibrarypaths.h"
#include "updater/updaterform.h"

#include <QApplication>
#include <cstdio>

namespace {

class PrintedBoxes : public platform::MessageBoxes {
public:
    int show(QWidget*, const QString& text, const QString&, std::uint32_t flags) override {
        std::printf(
            "BOX %s\n",
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).toUtf8().constData());
        std::fflush(stdout);
        return platform::boxLayout(flags).defaultButton;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Before anything of Qt: the updater runs from the data folder.
    platform::ConfineQtLibraryPaths();
    try {
        RequireAdministrator();
    } catch (...) {
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ora Vix Update"));
    platform::installFontSubstitutions();

    const bool testRun = qEnvironmentVariable("ORAVIX_UPDATER_TEST") == u"1";
    PrintedBoxes printed;
    if (testRun) platform::setMessageBoxes(&printed);

    TfrmUpdate form(QApplication::arguments().mid(1));
    form.CloseWhenApplied = testRun;
    form.show();
    const int code = app.exec();
    platform::setMessageBoxes(nullptr);
    return code;
}
