// Every print of the program on queues of the test's own scheduler: a job the print system did not
// take is told with the printer and the cause and never as sent; a job it took is told as sent,
// naming where it went; the printer set-up dialog confirms a choice and keeps a file chosen before.
#include "app/envdialog.h"
#include "app/envoptions.h"
#include "app/mazemaker.h"
#include "app/previewwindow.h"
#include "app/printersetup.h"
#include "app/printoptions.h"
#include "app/setmarginwindow.h"
#include "app/tests/appfixture.h"
#include "app/texts.h"
#include "dialogs/dialogframe.h"
#include "print/printing.h"
#include "testsupport/printscheduler.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <functional>

using namespace apptest;

namespace {

class PrintJobsOfTheWindows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(scheduler.Ready()) << scheduler.Log().toStdString();
        ASSERT_TRUE(scheduler.AddQueue(QStringLiteral("Taking"), true));
        ASSERT_TRUE(scheduler.AddQueue(QStringLiteral("Refusing"), false));
        ApplySheet(QStringLiteral("7392"));
        AddRect(10, 10, 20, 10);
    }
    void TearDown() override {
        dialogs::SetModalRunner({});
        MainWindowTest::TearDown();
    }

    // One print path of the program: runs it on the current printer; the words it says after a
    // print taken ("" when it says nothing then).
    struct TPath {
        const char* name;
        std::function<void(PrintJobsOfTheWindows&)> print;
        QString sent;
    };
    std::vector<TPath> paths() {
        return {
            {"the sheet from the print preview",
             [](PrintJobsOfTheWindows& t) {
                 app::TfrmPrPreview w(t.settings, t.designer(), t.window.get());
                 ASSERT_TRUE(app::PreparePrintPreview(w, t.settings, t.designer()));
                 w.FormShow();
                 t.boxes.shown.clear();
                 w.btnPrintClick();
             },
             QString()},
            {"the print preview's test page",
             [](PrintJobsOfTheWindows& t) {
                 app::TfrmPrPreview w(t.settings, t.designer(), t.window.get());
                 ASSERT_TRUE(app::PreparePrintPreview(w, t.settings, t.designer()));
                 w.FormShow();
                 t.boxes.shown.clear();
                 w.btnTestPrintClick();
             },
             app::MsgText(app::kTestPagePrintedMessage)},
            {"the options dialog's test page",
             [](PrintJobsOfTheWindows& t) {
                 app::TfrmEnv dialog(t.settings, t.designer());
                 dialog.SetValues(app::EnvValuesFrom(t.settings, t.designer(), {}));
                 dialog.FormShow();
                 t.boxes.shown.clear();
                 dialog.btnTestPrintClick();
             },
             app::MsgText(app::kTestPagePrintedMessage)},
            {"the printer-offset window's test page",
             [](PrintJobsOfTheWindows& t) {
                 app::TfrmSetMargin w(t.settings, t.designer(), t.window.get());
                 w.FormShow();
                 t.boxes.shown.clear();
                 w.PrintTestPage();
             },
             QStringLiteral("테스트문서가 인쇄되었습니다.")},
            {"the maze",
             [](PrintJobsOfTheWindows& t) {
                 TFormMazeMaker form(t.files);
                 t.boxes.shown.clear();
                 form.ButtonPrintClick();
             },
             app::MsgText(30017)},
        };
    }

    testsupport::TestPrintScheduler scheduler;
};

TEST_F(PrintJobsOfTheWindows, APrintTheQueueRefusedIsToldAndATakenOneIsToldWithWhereItWent) {
    for (const TPath& path : paths()) {
        SCOPED_TRACE(path.name);
        const std::size_t before = scheduler.Jobs(QStringLiteral("Taking")).size();

        print::SelectPrinter(QStringLiteral("Refusing"));
        path.print(*this);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("프린터로 인쇄하지 못했습니다: Refusing")))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("인쇄 작업을 받지 않도록")))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(scheduler.Jobs(QStringLiteral("Refusing")).empty());

        print::SelectPrinter(QStringLiteral("Taking"));
        path.print(*this);
        EXPECT_EQ(scheduler.Jobs(QStringLiteral("Taking")).size(), before + 1);
        if (path.sent.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith(path.sent)) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("보낸 곳: 프린터 Taking")))
            << boxes.shown[0].text.toStdString();
    }
}

// The dialog chooses; it does not print. A PDF file chosen earlier in the run is still chosen when
// it opens again (Qt's dialog would open on the default printer and drop the file on 확인).
TEST_F(PrintJobsOfTheWindows, PrinterSetUpConfirmsAChoiceAndKeepsAFileChosenBefore) {
    const QString file = user.Path(QStringLiteral("chosen.pdf"));
    print::SelectPrinter(QStringLiteral("Taking"));
    print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    print::CurrentPrinter().setOutputFileName(file);
    QString confirm, chosen, named;
    dialogs::SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            confirm = buttons->button(QDialogButtonBox::Ok)->text();
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            chosen = printers->currentText();
        if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) named = edit->text();
        dialog.accept();
        return static_cast<int>(QDialog::Accepted);
    });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(app::RunPrinterSetup(window.get()));
        EXPECT_EQ(confirm, QString::fromUtf16(app::kPrinterSetupConfirm));
        EXPECT_NE(chosen, QStringLiteral("Taking"));
        EXPECT_EQ(named, file);
        EXPECT_EQ(print::CurrentPrinter().outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(print::CurrentPrinter().outputFileName(), file);
    }
    // A new preview shows where its prints go.
    app::TfrmPrPreview w(settings, designer(), window.get());
    EXPECT_TRUE(w.PrinterButtonText().contains(file)) << w.PrinterButtonText().toStdString();
}

} // namespace
