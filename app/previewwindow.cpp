#include "app/previewwindow.h"

#include "common/msgtext.h"
#include "designer/labelprint.h"
#include "platform/messagebox.h"
#include "print/preview.h"
#include "setup/settings.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

bool SetPreviewPaper(TVLPPreview& preview, const QString& code, long double width, long double height) {
    return print::SetPreviewPaperByCode(preview, code, width, height);
}

QString PreviewCaptionFor(const QString& hint, bool fromButton) {
    if (!fromButton) return {};
    const qsizetype bracket = hint.indexOf(QLatin1Char('('));
    return bracket < 0 ? hint : hint.left(bracket);
}

TfrmPlainPreview::TfrmPlainPreview(QWidget* owner)
    : QDialog(owner), preview_(new TVLPPreview), page_(new QLabel) {
    setObjectName(QStringLiteral("frmPlainPreview"));
    resize(900, 720);
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    add("이전 페이지", [this] {
        preview_->GoToPage(std::max(1, preview_->CurrentPageNumber() - 1));
        showPage();
    });
    add("다음 페이지", [this] {
        if (preview_->CurrentPageNumber() < preview_->PageCount())
            preview_->GoToPage(preview_->CurrentPageNumber() + 1);
        showPage();
    });
    add("확대", [this] { preview_->ZoomIn(); });
    add("축소", [this] { preview_->ZoomOut(); });
    add("화면 맞춤", [this] { preview_->ZoomToFit(); });
    add("인쇄", [this] { preview_->PrintAll(); });
    buttons->addWidget(page_, 1);
    add("닫기", [this] { accept(); });
    column->addLayout(buttons);
    column->addWidget(preview_, 1);
}

void TfrmPlainPreview::showPage() {
    page_->setText(QStringLiteral("%1 / %2").arg(preview_->CurrentPageNumber()).arg(preview_->PageCount()));
}

bool TfrmPlainPreview::Render(TVLDesigner& designer, const setup::MainSettings& s) {
    TVLPPreview& p = *preview_;
    const TVLSheetInfo& sheet = designer.SheetInfo();
    SetPreviewPaper(p, sheet.SheetCode, sheet.SheetWidth, sheet.SheetHeight);
    p.SetOrientation(designer.Landscape ? VLPLandscape : VLPPortrait);
    p.ClippingEnabled = s.ClippingEnabled && (s.ClippingInner || s.ClippingOuter);
    p.ClipInner = s.ClippingInner;
    p.ClipOuter = s.ClippingOuter;
    p.PrintOutlines = s.PrintCutLines;
    p.ShowHeaderAndFooter(false);
    p.Title = QStringLiteral("Velmora Design File [%1]").arg(QFileInfo(s.CurrentFileName).fileName());
    const TSheetPrintResult result = PrintToPreview(designer, p, true, s.PrintAreaOption, false);
    if (!result.Ok) {
        if (!result.Error.isEmpty()) ShowInfo(this, result.Error);
        return false;
    }
    p.ZoomToFit();
    showPage();
    return true;
}

} // namespace app
