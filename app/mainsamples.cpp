// The main window's sample designs: the button on the sheet page that opens the sample window for
// the chosen code (offering to download a code that is not installed), the hidden download button,
// and putting a chosen sample on the main designer.
#include "app/container.h"
#include "app/datalink.h"
#include "app/mainwindow.h"
#include "app/openrefusal.h"
#include "app/sampledesign.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designer.h"
#include "designer/pvlabel.h"
#include "designer/pvsheet.h"
#include "dialogs/dialogframe.h"
#include "platform/folders.h"
#include "setup/sampledownload.h"
#include "setup/updatecheck.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace app {
using common::UiText;

namespace {

setup::TSampleFolders sampleFoldersOf(const setup::MainSettings& s) {
    return {s.CDDir, s.CDTempDir, s.CDTemplateDir, s.CDImageDir, s.CDHelpDir, platform::executableFolder()};
}

} // namespace

void TfrmMain::addSampleButtons(QBoxLayout* layout) {
    btnSampleDesign = new QPushButton(UiText("샘플디자인 적용"));
    btnSampleDesign->setObjectName(QStringLiteral("btnSampleDesign"));
    layout->addWidget(btnSampleDesign);
    btnSPDownload = new QPushButton(UiText("샘플 디자인 다운로드"));
    btnSPDownload->setObjectName(QStringLiteral("btnSPDownload"));
    btnSPDownload->hide();
    layout->addWidget(btnSPDownload);
    connect(btnSampleDesign, &QPushButton::clicked, this, &TfrmMain::btnSampleDesignClick);
    connect(btnSPDownload, &QPushButton::clicked, this, &TfrmMain::btnSPDownloadClick);
}

bool TfrmMain::DownloadFile(const QString& Address, const QString& Caption) {
    return setup::SampleDownload(sampleFoldersOf(s_)).DownloadFile(Address, Caption);
}

bool TfrmMain::DownloadSampleDesigns(const QString& Codes) {
    const setup::RunGuard busy(btnSampleDesign);
    return setup::SampleDownload(sampleFoldersOf(s_)).DownloadSampleDesigns(this, Codes);
}

void TfrmMain::btnSampleDesignClick() {
    const QListWidgetItem* item = lstSheetCode->currentItem();
    if (!item || !btnSampleDesign->isEnabled()) return;
    const QString code = item->text();
    SampleCode = code;
    if (!QFileInfo(platform::joinPath({s_.CDTemplateDir, code})).isDir()) {
        const QString question = code + UiText(" 코드는 샘플 디자인이 설치 되지 않았습니다.") +
                                 QStringLiteral("\r\n") + code +
                                 UiText(" 코드를 지금 다운로드하여 설치하시겠습니까?");
        if (!AskYesNo(this, question) || !DownloadSampleDesigns(code.trimmed())) return;
    }
    SampleFolderCode = SampleCode;
    bool applied = false;
    {
        TfrmSampleDesign window(*this, platform::joinPath({s_.CDTemplateDir, SampleFolderCode}), this);
        applied = dialogs::RunModal(window) == QDialog::Accepted;
    }
    if (applied) {
        // Loading the sample brought the window to the state after a sheet is applied (label page,
        // palette, label buttons, menu state); the tools and the caption name the chosen code.
        pnLTool->show();
        lblPrvInform->setText(MsgText(91) + QStringLiteral(" - ") + code);
    }
    CDDesigner->viewport()->update();
}

void TfrmMain::btnSPDownloadClick() {
    if (s_.CurrentSheetCode.isEmpty()) {
        ShowInfo(this, UiText("다운로드할 제품코드를 선택해 주십시요."));
        return;
    }
    const QString code = s_.CurrentSheetCode.trimmed();
    if (setup::SampleDownload(sampleFoldersOf(s_)).IsInstalled(code)) {
        ShowInfo(this, code + UiText("코드는 샘플디자인이 설치되어 있습니다."));
    } else if (DownloadSampleDesigns(code)) {
        SampleCode = code;
        SampleFolderCode = code;
        ShowInfo(this, UiText("다운로드 작업이 완료되었습니다."));
    } else {
        ShowInfo(this, code + UiText(" 코드 샘플 파일의 다운로드가 정상적으로 이루어지지 않았습니다."));
    }
}

std::optional<TSheetNames> TfrmMain::LoadSampleDesign(const QString& fileName) {
    QString refused;
    std::optional<files::TDesignBlockRead> block = ReadSampleDesign(fileName, &refused);
    if (!block) {
        if (!refused.isEmpty()) ShowInfo(this, refused);
        return std::nullopt;
    }
    const bool wasChanging = SheetChanging;
    SheetChanging = true;
    TSheetNames names;
    if (!AdoptDesignBlock(*CDDesigner, *block, names, nullptr)) {
        resetToNoDesign();
        SheetChanging = wasChanging;
        ShowInfo(this, RefusedDesignText(fileName, AdoptRefusal(false, CDDesigner->TempFolder)));
        return std::nullopt;
    }
    names_ = names;
    adoptDataLink(DataLinkOfHeader(block->Header));
    // A sample is not a file of the user's: it stays out of the recent files.
    afterLoading(fileName, false);
    SheetChanging = wasChanging;
    return names;
}

void TfrmMain::ClearMixedLabels() {
    TVLSheetInfo chooser = shtPre->SheetInfo();
    chooser.MixedLabelCnt = 0;
    chooser.MixedLabelInfo = {};
    shtPre->SetSheetInfo(chooser);
    TVLSheetInfo own = CDDesigner->SheetInfo();
    own.MixedLabelCnt = 0;
    own.MixedLabelInfo = {};
    CDDesigner->SetSheetInfo(own);
}

} // namespace app
