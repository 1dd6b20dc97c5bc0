// The print-preview command for now: the sheet rendered into a plain preview window.
#include "app/previewwindow.h"
#include "app/tests/appfixture.h"
#include "print/preview.h"

#include <QLabel>

using namespace apptest;

namespace {

TEST_F(MainWindowTest, ThePreviewShowsTheWholeSheet) {
    ApplySheet(QStringLiteral("7392"));
    AddRect(10, 10, 20, 10);
    app::TfrmPlainPreview preview(window.get());
    ASSERT_TRUE(preview.Render(designer(), settings));
    EXPECT_EQ(preview.Preview().PageCount(), 1);
    EXPECT_EQ(preview.Preview().PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(preview.Preview().Title, QStringLiteral("Velmora Design File [제목 없음.dgo]"));
    EXPECT_EQ(preview.PageLabel()->text(), QStringLiteral("1 / 1"));
}

TEST(PreviewPaper, ByTheSheetsPaperCode) {
    struct Case {
        const char* code;
        bool known;
        TVLPPaperSize size;
    };
    for (const Case c :
         {Case{"A4", true, TVLPPaperSize::A4}, Case{"B5", true, TVLPPaperSize::B5},
          Case{"letter", true, TVLPPaperSize::Letter}, Case{"Legal", true, TVLPPaperSize::Legal},
          Case{"custom", true, TVLPPaperSize::Custom}, Case{"사용자 정의", true, TVLPPaperSize::Custom},
          Case{"a4", false, TVLPPaperSize::A5}}) {
        TVLPPreview preview;
        preview.SetPaperSize(TVLPPaperSize::A5);
        EXPECT_EQ(app::SetPreviewPaper(preview, QString::fromUtf8(c.code), 100, 150), c.known) << c.code;
        EXPECT_EQ(preview.PaperSize(), c.size) << c.code;
    }
    EXPECT_EQ(app::PreviewCaptionFor(QStringLiteral("인쇄"), true), QStringLiteral("인쇄"));
    EXPECT_EQ(app::PreviewCaptionFor(QStringLiteral("인쇄 미리보기(V)"), true),
              QStringLiteral("인쇄 미리보기"));
    EXPECT_EQ(app::PreviewCaptionFor(QStringLiteral("인쇄"), false), QString());
}

} // namespace
