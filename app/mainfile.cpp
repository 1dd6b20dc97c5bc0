// The main window's file commands: open (dialog, command line, recent files, dropped files), save,
// save as, new and close, and the close question of the window.
#include "app/application.h"
#include "app/container.h"
#include "app/datalink.h"
#include "app/mainwindow.h"
#include "app/openrefusal.h"
#include "app/palette.h"
#include "app/shutdown.h"
#include "app/texts.h"
#include "common/common.h"
#include "common/msgtext.h"
#include "common/reservednames.h"
#include "common/uitext.h"
#include "designer/clipboardstream.h"
#include "designer/designer.h"
#include "designer/pvlabel.h"
#include "designer/pvsheet.h"
#include "files/designfile.h"
#include "objects/image.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"
#include "platform/versioninfo.h"
#include "setup/updatecheck.h"
#include "sheet/sheetloader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

namespace app {
using common::UiText;

namespace {

const QStringList kDesignExtensions = {QStringLiteral("DGN"), QStringLiteral("DGM"), QStringLiteral("DGT"),
                                       QStringLiteral("DGO")};

QString Upper(const QString& path) {
    return GetFileExtension(path).toUpper();
}

void Report(const QString& error) {
    if (!error.isEmpty()) std::fprintf(stderr, "oravix: %s\n", error.toLocal8Bit().constData());
}

// How soon a file handed over while the window is busy is tried again.
constexpr int kHandOverRetryMs = 200;

// Yes/No with 아니요 the default: the question is asked before something is replaced.
bool AskBeforeReplacing(QWidget* owner, const QString& text) {
    return platform::messageBoxes().show(owner, text, QStringLiteral("질의"),
                                         platform::MB_YESNO | platform::MB_ICONQUESTION |
                                             platform::MB_DEFBUTTON2) == platform::IDYES;
}

// The ".dgo" a design read from path is saved as, on a name no file has yet.
QString ConvertedName(const QString& path) {
    const QFileInfo info(path);
    return FreeFileName(info.dir().filePath(info.completeBaseName() + QStringLiteral(".dgo")));
}

// The first line of message 30015 ("the design was not saved"), then the file and the cause; the
// message's own hint names the design's disk, which is wrong when the Temp folder is full.
QString SaveFailedText(const QString& error) {
    const QString text = MsgText(30015);
    const QString first = text.left(text.indexOf(QRegularExpression(QStringLiteral("[\r\n`]")))).trimmed();
    return first + QStringLiteral("\n\n") + error;
}

QString DamagedText(const QString& path, const QString& readerError) {
    return RefusedDesignText(path, {TDesignRefusal::kDamaged, 0, readerError});
}

} // namespace

QString TfrmMain::designFilter() const {
    return QStringLiteral("Velmora Design File(*.dgo)|*.dgo|Velmora Design Template File(*.dgt)|*.dgt");
}

bool TfrmMain::askToSaveModified(bool withCancel, bool& cancelled) {
    cancelled = false;
    if (state_ == TCommandState::kNoDesign || !CDDesigner->Modified()) return true;
    const std::uint32_t buttons = withCancel ? platform::MB_YESNOCANCEL : platform::MB_YESNO;
    const int answer = ShowMsg(30009, buttons | platform::MB_ICONQUESTION);
    if (answer == platform::IDCANCEL) {
        cancelled = true;
        return false;
    }
    if (answer == platform::IDYES) return FileSave();
    return true;
}

// ===== Open.

bool TfrmMain::OpenDesign() {
    TFileDialogRequest request;
    request.Title = UiText("디자인 파일 열기");
    // Save As names a file typed without extension ".dgn"; such files open here too.
    request.Filter = designFilter() + QStringLiteral("|Velmora Design File(*.dgn)|*.dgn");
    request.DefaultExtension = QStringLiteral("dgn");
    request.FileName = s_.CurrentFileName;
    const QString path = files_.OpenFile(this, request);
    if (path.isEmpty()) return false;
    return OpenDesignFile(path);
}

bool TfrmMain::OpenRecentDesign(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // Most often the drive or share it lies on is not mounted now: the entry may be right again
        // later, so the user decides.
        const QString why = QFileInfo(path).dir().exists()
                                ? UiText("파일이 옮겨졌거나 지워졌습니다.")
                                : UiText("파일이 있던 폴더가 없습니다. 파일이 있는 드라이브가 연결되지 "
                                         "않았거나 폴더가 옮겨졌을 수 있습니다.");
        if (AskYesNo(this, UiText("최근 작업 파일이 없습니다.\n%1\n\n%2\n최근 작업 파일 목록에서 "
                                  "지우시겠습니까?")
                               .arg(path, why))) {
            MRUDesign.Remove(path);
            rebuildRecentMenu();
        }
        return false;
    }
    return OpenDesignFile(path);
}

bool TfrmMain::OpenDesignFile(const QString& given) {
    const QString path = QFileInfo(given).absoluteFilePath();
    // Refused by what it is and its size before anything hashes or reads it.
    if (const std::optional<TRefusedDesign> refused = RefusalBeforeReading(path)) {
        ShowInfo(this, RefusedDesignText(path, *refused));
        return false;
    }
    // The open design's own file, unchanged and with nothing unsaved: it is on the screen already.
    const TFileStamp before = StampOfFile(path);
    const bool ownFile = state_ != TCommandState::kNoDesign && IsSameFile(designFile_.Path, path) &&
                         IsSameFile(s_.CurrentFileName, path);
    if (ownFile && !CDDesigner->Modified() && designFile_ == before) {
        raise();
        activateWindow();
        return true;
    }
    // The file is read whole before the open design is touched: a file that does not read, or a
    // newer one the user declined, leaves everything as it was.
    TContainerRead read;
    if (!readDesignFile(path, read)) return false;
    // Decided before the save: a save writes a new file under the design's name, so another name of
    // the same file (a hard link) no longer names what was saved once it is done.
    const bool sameFile = state_ != TCommandState::kNoDesign && IsSameFile(designFile_.Path, path);
    const TFileStamp own = designFile_;
    bool cancelled = false;
    if (!askToSaveModified(true, cancelled)) return false;
    // The open design was just saved over this very file, by this name or another: what it read
    // before is out of date, and the window keeps what was just saved, under the name it was saved
    // by. Another file is not read again to find that out.
    const bool savedHere = sameFile && IsSameFile(designFile_.Path, own.Path) && !(designFile_ == own) &&
                           designFile_ == StampOfFile(designFile_.Path);
    if (savedHere || (IsSameFile(designFile_.Path, before.Path) && !(designFile_ == before) &&
                      designFile_ == StampOfFile(path))) {
        raise();
        activateWindow();
        return true;
    }
    if (!adoptRead(read, path)) return false;
    designFile_ = before;
    return true;
}

bool TfrmMain::readDesignFile(const QString& path, TContainerRead& read) {
    // A missing file, a folder, a named pipe or a huge file is said as what it is, before any reader
    // opens it.
    if (const std::optional<TRefusedDesign> refused = RefusalBeforeReading(path)) {
        ShowInfo(this, RefusedDesignText(path, *refused));
        return false;
    }
    if (DesignFileHeadOfFile(path) == TDesignFileHead::kContainer) {
        QString error;
        switch (ReadDesignContainer(path, read, AskOpenNewerDesign, &error)) {
        case TContainerLoad::kLoaded:
            return true;
        case TContainerLoad::kNotMakerFile:
            ShowInfo(this, UiText("Velmora 디자인 파일이 아닙니다."));
            return false;
        case TContainerLoad::kDeclined:
            return false;
        case TContainerLoad::kFailed:
            Report(error);
            ShowInfo(this, DamagedText(path, error));
            return false;
        }
    }
    // Every other file goes to the designer's own reader, which knows both earlier generations.
    files::TDesignFileRead file = files::ReadDesignFile(path, {}, AskOpenNewerDesign);
    switch (file.Status) {
    case files::TDesignFileStatus::kLoaded:
        read.Block = std::move(file.Block);
        return true;
    case files::TDesignFileStatus::kDeclined:
        return false;
    case files::TDesignFileStatus::kNotMakerFile:
    case files::TDesignFileStatus::kFailed:
        break;
    }
    // Not a design file (a picture renamed, say) is said as plainly as a damaged one.
    Report(file.Error);
    ShowInfo(this, DamagedText(path, file.Error));
    return false;
}

void TfrmMain::adoptDataLink(const TDataLink& link) {
    dataLink_ = link;
    if (link.FileName.isEmpty()) {
        dataSource_.Close();
        return;
    }
    QString error;
    QString cut;
    if (!OpenDataLinkSource(link, dataSource_, &error, &cut)) {
        Report(error);
        // The link is kept and saved again; the data objects show their field names.
        ShowInfo(this,
                 UiText("디자인에 연결된 자료 파일을 열 수 없습니다.\n%1\n%2").arg(link.FileName, error));
    } else if (!cut.isEmpty()) {
        Report(cut);
        ShowInfo(this, link.FileName + QLatin1Char('\n') + cut);
    }
}

bool TfrmMain::adoptRead(TContainerRead& read, const QString& path) {
    SheetChanging = true;
    TSheetNames names;
    QString error;
    const bool ok = AdoptDesignBlock(*CDDesigner, read.Block, names, &error);
    SheetChanging = false;
    if (!ok) {
        Report(error);
        resetToNoDesign();
        ShowInfo(this, RefusedDesignText(path, AdoptRefusal(false, CDDesigner->TempFolder, error)));
        return false;
    }
    names_ = names;
    adoptDataLink(DataLinkOfHeader(read.Block.Header));
    // The sheet's names are part of what the file holds.
    CDDesigner->SetModified(false);
    s_.CurrentFileName = path;
    // Saving what was read over the file would lose the records that were not.
    saveNeedsName_ = read.Block.UnreadFrom >= 0;
    afterLoading(path);
    if (read.Block.UnreadFrom >= 0) {
        Report(read.Block.Error);
        ShowMsg(kPartlyReadDesignMessage, platform::MB_ICONINFORMATION);
        markLoadedDesignModified();
    }
    return true;
}

void TfrmMain::markLoadedDesignModified() {
    // The file holds more than was read: the design is not what it holds.
    CDDesigner->ForgetSaved();
    Command(QStringLiteral("mmSave"))->setEnabled(true);
    Command(QStringLiteral("btnSave"))->setEnabled(true);
    showCaption();
}

void TfrmMain::showSheetOfDesign() {
    // The chooser shows the catalogue's sheet of the design's product code where there is one.
    const QString code = names_.LabelName.trimmed();
    const int type = cmbSheetSelect->findText(CDDesigner->SheetInfo().SheetCode);
    if (type >= 0) cmbSheetSelect->setCurrentIndex(type);
    const QList<QListWidgetItem*> found = lstSheetCode->findItems(code, Qt::MatchExactly);
    if (!found.isEmpty()) {
        const QSignalBlocker block(lstSheetCode);
        lstSheetCode->setCurrentItem(found.front());
        s_.CurrentSheetCode = code;
    }
    shtPre->ResetSheet();
    shtPre->SetSheetInfo(CDDesigner->SheetInfo());
    showLoadedSheetInfo(CDDesigner->SheetInfo(), cmbSheetSelect->currentText());
    {
        const QSignalBlocker block(chkSheet);
        chkSheet->setChecked(CDDesigner->Landscape != 0);
    }
    Command(QStringLiteral("mmLandscape"))->setChecked(CDDesigner->Landscape != 0);
}

void TfrmMain::afterLoading(const QString& path, bool remember) {
    SheetChanging = true;
    showSheetOfDesign();
    CDDesigner->Recorder().ClearUndo();
    showCaption();
    if (remember) {
        if (Upper(path) == QLatin1String("DGO")) MRUDesign.Add(path);
        MRUTemplate.Add(path);
    }
    rebuildRecentMenu();
    s_.SheetLoaded = true;
    setPalettePictures();
    ShowSidePage(kLabelSheetPage);
    ShowDocumentState();
    pressSelectionTool();
    CDDesigner->DrawObjectType = otNone;
    SyncLabelPreview();
    SheetChanging = false;
}

void TfrmMain::rebuildRecentMenu() {
    mm4->clear();
    int n = 0;
    for (const QString& path : MRUDesign.Files()) {
        QAction* a = mm4->addAction(QStringLiteral("&%1 %2").arg(++n).arg(TRecentFiles::Caption(path)));
        a->setToolTip(path);
        connect(a, &QAction::triggered, this, [this, path] { OpenRecentDesign(path); });
    }
}

// ===== Dropped files.

void TfrmMain::OpenDroppedFile(const QString& fileName) {
    const QString ext = Upper(fileName);
    if (!kDesignExtensions.contains(ext)) {
        if (state_ == TCommandState::kNoDesign) {
            ShowMsg(30011, platform::MB_ICONINFORMATION);
            return;
        }
        if (!IsPictureFileName(fileName)) return;
        const QPoint at = CDDesigner->Canvas()->mapFromGlobal(QCursor::pos());
        if (!CDDesigner->InsertImageFile(fileName, 1, at.x(), at.y(), -1, -1)) {
            platform::messageBoxes().show(this, objects::PictureFileFaultText(fileName),
                                          QStringLiteral("안내"),
                                          platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        CDDesigner->SetModified(true);
        return;
    }
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!OpenDesignFile(path)) return;
    if (ext == QLatin1String("DGN")) {
        // A design of the old default extension is saved as a ".dgo" of the same name, or of a
        // free one beside it where that name is taken.
        s_.CurrentFileName = ConvertedName(path);
        markLoadedDesignModified();
    }
    if (ext != QLatin1String("DGT")) MRUDesign.Add(path);
    rebuildRecentMenu();
}

// ===== Files handed over by a later start.

void TfrmMain::OpenHandedOverFile(const QString& path, std::function<void()> taken) {
    handedOver_.append({path, std::move(taken)});
    handOverTimer_->start(0);
}

void TfrmMain::openHandedOverFiles() {
    // A window that is closing takes no file: its later start finds the next designer.
    if (closing_) return;
    // Not while a dialog, a menu or long work that lets events run is under way: the design it
    // works on must not change under it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        TOravixApplication::DeliveryDepth() > 1) {
        handOverTimer_->start(kHandOverRetryMs);
        return;
    }
    if (handedOver_.isEmpty()) return;
    // Not before: a file still waiting here when the program ends goes back to its later start.
    THandedOverFile next = handedOver_.takeFirst();
    if (next.Taken) next.Taken();
    OpenDesignFile(next.Path);
    if (!handedOver_.isEmpty()) handOverTimer_->start(0);
}

// ===== Clip files.

namespace {
const char* const kClipFilter = "Velmora Design Clip File(*.clp)|*.clp";
}

bool TfrmMain::OpenClipFile() {
    if (state_ == TCommandState::kNoDesign) return false;
    TFileDialogRequest request{
        UiText("클립파일 열기"), QString::fromLatin1(kClipFilter), QStringLiteral("clp"), {}};
    const QString path = files_.OpenFile(this, request);
    if (path.isEmpty()) return false;
    const auto refuse = [&](const TRefusedDesign& refusal) {
        ShowInfo(this,
                 UiText("클립파일을 열 수 없습니다.\n%1\n\n%2").arg(path, RefusalReasonText(path, refusal)));
        return false;
    };
    if (const std::optional<TRefusedDesign> refused = RefusalBeforeReading(path)) return refuse(*refused);
    const TStreamLoad load = LoadObjectsFromFile(*CDDesigner, path, true);
    if (!load.Ok) {
        Report(load.Error);
        // A file that cannot be read (no permission, a read that failed) is told apart from a damaged one.
        if (load.FileUnread) {
            ShowInfo(this, UiText("클립파일을 열 수 없습니다.\n%1").arg(load.Error));
            return false;
        }
        if (load.TooDeep) {
            ShowInfo(this, UiText("클립파일을 열 수 없습니다.\n%1\n\n그룹이 %2단계보다 깊게 겹쳐 있습니다. "
                                  "그룹은 %2단계까지 열 수 있습니다.")
                               .arg(path)
                               .arg(files::kMaxGroupNesting));
            return false;
        }
        ShowInfo(
            this,
            UiText("클립파일을 열 수 없습니다.\n%1\n\n파일이 손상되었거나 클립파일이 아닙니다.").arg(path));
        return false;
    }
    CDDesigner->SetModified(true);
    // The loaded objects lie on the sheet as it is turned now, and the label preview copies them.
    ShowSheetLabel(*CDDesigner, CDDesigner->Landscape);
    CDDesigner->ApplySheetOffset();
    PreviewLabel->SyncWithDesigner();
    PreviewLabel->update();
    return true;
}

bool TfrmMain::SaveClipFile() {
    if (CDDesigner->Selection().empty()) return false;
    TFileDialogRequest request{
        UiText("클립파일 저장"), QString::fromLatin1(kClipFilter), QStringLiteral("clp"), {}};
    QString path;
    for (;;) {
        path = files_.SaveFile(this, request);
        if (path.isEmpty()) return false;
        path = QFileInfo(WithDefaultExtension(path, request.DefaultExtension)).absoluteFilePath();
        // A clip file, a design or anything else already there is replaced only when the user says so;
        // 아니요 shows the dialog again.
        if (!QFileInfo::exists(path) || !platform::checkWriteTarget(path).Opened() || AskReplaceFile(path))
            break;
        request.FileName = path;
    }
    QString error;
    if (!SaveSelectionToFile(*CDDesigner, path, &error)) {
        ShowInfo(this, UiText("클립파일을 저장하지 못했습니다.\n%1").arg(error));
        return false;
    }
    return true;
}

// ===== Save.

bool TfrmMain::saveTo(const QString& path) {
    QString error;
    CDDesigner->FileKind = 3;
    if (!SaveDesignContainer(*CDDesigner, names_, dataLink_, path, platform::programFileVersion(), &error)) {
        // The file that failed (the design's, or a label file in the Temp folder) and why.
        ShowInfo(this, SaveFailedText(error));
        return false;
    }
    designFile_ = StampOfFile(path);
    return true;
}

bool TfrmMain::mayWriteOver(const QString& path, bool chosen) {
    // What no save may replace (a folder, a device, a pipe) is not asked about: the save says why.
    if (!QFileInfo::exists(path) || !platform::checkWriteTarget(path).Opened()) return true;
    // Another design's file, or any other file, is never replaced unasked.
    if (!IsSameFile(designFile_.Path, path)) return AskReplaceFile(path);
    // Only the design's own file is read whole, to see whether another program wrote it.
    if (!(StampOfFile(path) == designFile_))
        return AskBeforeReplacing(
            this, UiText("다른 프로그램이 이 디자인 파일을 바꾸었습니다.\n%1\n\n이 프로그램이 파일을 읽거나 "
                         "저장한 뒤에 파일이 바뀌었습니다. 지금 저장하면 다른 프로그램이 저장한 내용이 "
                         "없어집니다.\n그래도 이 디자인으로 바꾸시겠습니까?")
                      .arg(path));
    // The design's own file as it left it is saved over without a question, unless the design must
    // not go back there (it was read only in part) and the user picked it again.
    return !(chosen && saveNeedsName_) || AskReplaceFile(path);
}

bool TfrmMain::isProgramTempFile(const QString& path) const {
    const QFileInfo file(path);
    const QString name = file.fileName();
    if (!common::IsScratchTempFileName(name) && !common::IsReservedTempFileName(name)) return false;
    for (const QString& temp : {s_.CDTempDir, CDDesigner->TempFolder})
        if (!temp.isEmpty() && IsSameFile(file.absolutePath(), QFileInfo(temp).absoluteFilePath()))
            return true;
    return false;
}

bool TfrmMain::FileSave() {
    if (state_ == TCommandState::kNoDesign) return false;
    // A design still under the new-design name, or without one, or only partly read from its file,
    // asks for its name.
    if (saveNeedsName_ || s_.CurrentFileName.isEmpty() ||
        ExtractFileTitle(s_.CurrentFileName) == MsgText(30027))
        return FileSaveAs();
    // 아니요 to replacing a file leads to the save dialog.
    if (!mayWriteOver(s_.CurrentFileName, false)) return FileSaveAs();
    if (!saveTo(s_.CurrentFileName)) return false;
    afterSelectionChanged();
    return true;
}

bool TfrmMain::FileSaveAs() {
    if (state_ == TCommandState::kNoDesign) return false;
    TFileDialogRequest request;
    request.Title = UiText("디자인 파일 저장");
    request.Filter = designFilter();
    request.DefaultExtension = QStringLiteral("dgn");
    request.FileName = s_.CurrentFileName.isEmpty() ? s_.DesignDir + MsgText(30026) : s_.CurrentFileName;
    // A design that must not go back to its file, or whose name is another design's file or one
    // another program has changed, is offered a name no file has.
    if (saveNeedsName_)
        request.FileName = ConvertedName(request.FileName);
    else if (!IsSameFile(request.FileName, designFile_.Path) ||
             !(StampOfFile(request.FileName) == designFile_))
        request.FileName = FreeFileName(request.FileName);
    QString path;
    for (;;) {
        path = files_.SaveFile(this, request);
        if (path.isEmpty()) return false;
        path = QFileInfo(WithDefaultExtension(path, request.DefaultExtension)).absoluteFilePath();
        if (isProgramTempFile(path)) {
            // The program writes and empties its own files there: such a design would be lost.
            ShowInfo(
                this,
                UiText("프로그램이 Temp 폴더에서 쓰는 파일의 이름이라 디자인을 저장할 수 없습니다.\n%1\n\n"
                       "다른 이름을 고르십시오.")
                    .arg(path));
        } else if (mayWriteOver(path, true)) {
            break;
        }
        request.FileName = path;
    }
    if (!saveTo(path)) return false;
    s_.CurrentFileName = path;
    saveNeedsName_ = false;
    if (Upper(path) == QLatin1String("DGO"))
        MRUDesign.Add(path);
    else
        MRUTemplate.Add(path);
    rebuildRecentMenu();
    showCaption();
    afterSelectionChanged();
    return true;
}

// ===== New and close.

bool TfrmMain::CloseDesign() {
    bool cancelled = false;
    if (!askToSaveModified(true, cancelled)) return false;
    resetToNoDesign();
    return true;
}

void TfrmMain::resetToNoDesign() {
    SheetChanging = true;
    app::NewDesign(*CDDesigner);
    CDDesigner->SetSheetInfo(TVLSheetInfo{});
    CDDesigner->Landscape = 0;
    CDDesigner->FileKind = 0;
    names_ = {};
    dataLink_ = {};
    dataSource_.Close();
    s_.CurrentFileName.clear();
    saveNeedsName_ = false;
    designFile_ = {};
    s_.SheetLoaded = false;
    showCaption();
    clearPositionLabels();
    ShowNoDocumentState();
    {
        const QSignalBlocker block(chkSheet);
        chkSheet->setChecked(false);
        chkSheet->setEnabled(true);
    }
    Command(QStringLiteral("mmLandscape"))->setChecked(false);
    Command(QStringLiteral("mmLandscape"))->setVisible(true);
    // The chooser shows sheet 7392 of A4 again.
    const int a4 = cmbSheetSelect->findText(QStringLiteral("A4"));
    if (a4 >= 0) cmbSheetSelect->setCurrentIndex(a4);
    shtPre->ResetSheet();
    s_.CurrentSheetCode = QStringLiteral("7392");
    const QList<QListWidgetItem*> found = lstSheetCode->findItems(s_.CurrentSheetCode, Qt::MatchExactly);
    if (!found.isEmpty()) {
        const QSignalBlocker block(lstSheetCode);
        lstSheetCode->setCurrentItem(found.front());
    } else if (lstSheetCode->count() > 0) {
        const QSignalBlocker block(lstSheetCode);
        lstSheetCode->setCurrentRow(0);
    }
    LoadSheetDefinition(QStringLiteral("A4"), s_.CurrentSheetCode);
    ShowSidePage(kPaperPage);
    EmptyTempFolder(s_);
    SyncLabelPreview();
    if (LabelPanelOpen) ToggleLabelPanel();
    SheetChanging = false;
}

bool TfrmMain::FormCloseQuery() {
    bool cancelled = false;
    if (!askToSaveModified(true, cancelled)) return false;
    const auto release = [this] {
        if (ReleaseTempFolder) ReleaseTempFolder();
    };
    // The updater cleans the Temp folder, which it leaves alone while a program holds it.
    CloseHandOver(s_, UpdatePending, ProgramReceived, [&release](const QString& dataDir, bool relaunch) {
        release();
        return setup::StartUpdater(dataDir, relaunch);
    });
    release();
    MoveStagedMakerFiles(s_.MakerDir);
    return true;
}

} // namespace app

namespace app {

void TfrmMain::OfferSaveBeforeEnd() {
    if (state_ == TCommandState::kNoDesign || !CDDesigner->Modified()) return;
    if (ShowMsg(30009, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) FileSave();
}

} // namespace app
