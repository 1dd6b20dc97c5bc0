/*
 * Lets the user pick a label design from a folder of sample pictures, preview it in a designer of
 * its own and put it on the main window's designer. Free functions cover what needs no window: the
 * zoom steps, pairing each .bmp picture with its .dgt design, the file kind taken from a name and
 * the guarded reading of a sample. Each show rebuilds the thumbnail list and selects its first
 * entry. A selection reads that sample into the preview and enables 적용 only when the preview holds
 * objects. 적용 then loads the chosen file onto the main designer through the main window.
 */
#include "app/sampledesign.h"

#include "app/container.h"
#include "app/designstore.h"
#include "app/mainwindow.h"
#include "app/openrefusal.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "designer/ruler.h"
#include "designer/rulerticks.h"
#include "dialogs/dialogframe.h"
#include "files/designfile.h"
#include "platform/gdicolor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using common::UiText;

namespace {

// Zoom floor, ceiling and step, in percent, used by SampleZoomedOut and SampleZoomedIn.
constexpr int kMinZoom = 40;
constexpr int kMaxZoom = 400;
constexpr int kZoomStep = 30;
constexpr QSize kClientSize(886, 624);
constexpr QSize kThumbnailSize(156, 120);
// Colours in the platform's TColor form, turned into style-sheet colour names by colorName.
constexpr platform::TColor kListColor = 12756369;
constexpr platform::TColor kSelectionColor = 15919574;
constexpr platform::TColor kPreviewColor = 9136990;

QString colorName(platform::TColor color) {
    return platform::toQColor(color).name();
}

// Restores the cursor however the step ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

namespace app {

TSampleZoomStep SampleZoomedOut(int zoom) {
    // Below 71 a full step would pass the floor, so the zoom clamps to 40 and only zoom-out is
    // disabled: 100 gives 70, 70 gives 40, while 71 gives 41 and 41 then gives 40.
    if (zoom < kMinZoom + kZoomStep + 1) return {kMinZoom, false, true};
    return {zoom - kZoomStep, true, true};
}

TSampleZoomStep SampleZoomedIn(int zoom) {
    // Above 369 the zoom clamps to 400 and zoom-in is disabled: 340 gives 370, and 370 gives 400
    // with zoom-in off.
    if (zoom > kMaxZoom - kZoomStep - 1) return {kMaxZoom, true, false};
    return {zoom + kZoomStep, true, true};
}

std::vector<TSampleThumbnail> SampleThumbnailsIn(const QString& folder) {
    const QDir dir(folder);
    // Every entry, readable or not and of any kind: a sample that cannot be shown is told when it is
    // chosen, never left out without a word.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase);
    std::vector<TSampleThumbnail> thumbnails;
    for (const QString& file : entries) {
        // The .bmp test ignores case, so A.BMP counts; a folder with such a name is skipped.
        if (!file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ||
            QFileInfo(dir.filePath(file)).isDir())
            continue;
        TSampleThumbnail t{dir.filePath(file), {}};
        // Replaces the last three characters, so A.BMP looks for A.dgt; the case-blind match below
        // may find a folder or any other entry, which is reported when chosen.
        const QString design = file.left(file.size() - 3) + QStringLiteral("dgt");
        const auto partner = std::find_if(entries.begin(), entries.end(), [&](const QString& other) {
            return other.compare(design, Qt::CaseInsensitive) == 0;
        });
        // Keeps the entry's own spelling, so the stored path uses the name as it is on disk.
        if (partner != entries.end()) t.Design = dir.filePath(*partner);
        thumbnails.push_back(t);
    }
    return thumbnails;
}

int SampleFileKind(const QString& fileName) {
    // Checked in this order and with exact case, so a name holding both .dgo and .dgt gives 3, and
    // x.DGO gives 0.
    if (fileName.contains(QLatin1String(".dgo"))) return 3;
    if (fileName.contains(QLatin1String(".dgm"))) return 2;
    if (fileName.contains(QLatin1String(".dgn")) || fileName.contains(QLatin1String(".dgt"))) return 1;
    return 0;
}

std::optional<files::TDesignBlockRead> ReadSampleDesign(const QString& path, QString* refusedText) {
    // Cleared first so that a failure with no message never leaves an older text behind.
    if (refusedText) refusedText->clear();
    if (const std::optional<TRefusedDesign> refused = RefusalBeforeReading(path)) {
        if (refusedText) *refusedText = RefusedDesignText(path, *refused);
        return std::nullopt;
    }
    // The callback asks the user about a newer design; that answer ends in one of the statuses
    // handled below.
    files::TDesignFileRead file = files::ReadDesignFile(path, {}, AskOpenNewerDesign);
    // Samples are of this generation or the one before; the oldest format is not read here.
    if (file.Status == files::TDesignFileStatus::kLoaded &&
        file.Format == files::TDesignFileFormat::kVersion5) {
        if (refusedText)
            *refusedText = UiText("샘플 디자인을 열 수 없습니다.\n%1\n\n예전 형식(버전 5)의 디자인은 샘플로 "
                                  "쓸 수 없습니다. 디자인 파일 열기로 여십시오.")
                               .arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    if (file.Status != files::TDesignFileStatus::kLoaded) {
        // Only failed or foreign files get a message; any other status that did not load leaves
        // the text empty, so the caller shows nothing.
        if (refusedText && (file.Status == files::TDesignFileStatus::kFailed ||
                            file.Status == files::TDesignFileStatus::kNotMakerFile))
            *refusedText = RefusedDesignText(path, {TDesignRefusal::kDamaged, 0, file.Error});
        return std::nullopt;
    }
    // The block is moved out of the read result, which is dropped on return.
    return std::move(file.Block);
}

} // namespace app

// The child widgets are made without a parent; the layouts built below reparent them to the
// dialog, which then owns them.
TfrmSampleDesign::TfrmSampleDesign(app::TfrmMain& main, const QString& folder, QWidget* parent)
    : QDialog(parent), ilstSample(new QListWidget), vlSampleDesign(new TVLDesigner), TopRuler(nullptr),
      LeftRuler(nullptr), btnZOut(new QToolButton), btnZIn(new QToolButton), btnZReal(new QToolButton),
      btnCancel2(new QPushButton(UiText("취소"))), btnOK(new QPushButton(UiText("적용"))),
      Label5(new QLabel(UiText("코드입력 :"))),
      Label8(new QLabel(UiText("(예. 7392   또는 7398,7422,7392A)"))), txtCode(new QLineEdit),
      btnSPDownload(new QPushButton(UiText("샘플 디자인 다운로드"))), main_(main), folder_(folder) {
    setObjectName(QStringLiteral("frmSampleDesign"));
    dialogs::PrepareDialog(*this, UiText("샘플디자인 활용하기"), kClientSize);

    ilstSample->setObjectName(QStringLiteral("ilstSample"));
    ilstSample->setViewMode(QListView::IconMode);
    ilstSample->setIconSize(kThumbnailSize);
    ilstSample->setSpacing(2);
    ilstSample->setMovement(QListView::Static);
    ilstSample->setResizeMode(QListView::Adjust);
    ilstSample->setSelectionMode(QAbstractItemView::SingleSelection);
    ilstSample->setCursor(Qt::PointingHandCursor);
    ilstSample->setFixedWidth(kThumbnailSize.width() + 40);
    ilstSample->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; } QListWidget::item { background: %1; }"
                       " QListWidget::item:selected { background: %2; }")
            .arg(colorName(kListColor), colorName(kSelectionColor)));

    vlSampleDesign->setObjectName(QStringLiteral("vlSampleDesign"));
    // The preview draws no new objects and its sheet starts hidden, so vlSampleDesignResize skips
    // the sheet layout until the sheet is made visible.
    vlSampleDesign->ForcedDesignKind = 0;
    vlSampleDesign->DrawObjectType = otNone;
    vlSampleDesign->SingleDrawMode = true;
    vlSampleDesign->Sheet().SetVisible(false);
    vlSampleDesign->viewport()->setStyleSheet(
        QStringLiteral("background: %1;").arg(colorName(kPreviewColor)));
    // The filter below passes the preview's resize events on to vlSampleDesignResize.
    vlSampleDesign->installEventFilter(this);

    auto* preview = new QWidget;
    auto* grid = new QGridLayout(preview);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const designer::TRulerPair rulers = designer::PlaceWithRulers(
        *grid, *vlSampleDesign, QStringLiteral("TopRuler"), QStringLiteral("LeftRuler"));
    TopRuler = rulers.Top;
    LeftRuler = rulers.Left;

    const std::tuple<QToolButton*, const char*, const char*, const char*> zooms[] = {
        {btnZOut, "btnZOut", "-", "축소"},
        {btnZIn, "btnZIn", "+", "확대"},
        {btnZReal, "btnZReal", "100%", "실제크기"}};
    auto* buttons = new QHBoxLayout;
    for (const auto& [button, name, text, hint] : zooms) {
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromLatin1(text));
        button->setToolTip(UiText(hint));
        button->setAutoRaise(true);
        button->setFixedSize(40, 24);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    btnCancel2->setObjectName(QStringLiteral("btnCancel2"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Stays disabled until a selected sample loads with at least one object.
    btnOK->setEnabled(false);
    buttons->addWidget(btnCancel2);
    buttons->addWidget(btnOK);
    // Added to the layout though hidden, so they still get the dialog as their parent.
    for (QWidget* hidden : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label8),
                            static_cast<QWidget*>(txtCode), static_cast<QWidget*>(btnSPDownload)}) {
        hidden->hide();
        buttons->addWidget(hidden);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(UiText("라벨선택")));
    left->addWidget(ilstSample, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(UiText("라벨 디자인")));
    right->addWidget(preview, 1);
    right->addLayout(buttons);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addLayout(right, 1);

    // Rows map to samples through each item's UserRole index; a missing item gives -1, which
    // records no selection and loads nothing.
    connect(ilstSample, &QListWidget::currentRowChanged, this, [this](int row) {
        const QListWidgetItem* item = ilstSample->item(row);
        ilstSampleItemSelected(item ? item->data(Qt::UserRole).toInt() : -1);
    });
    connect(btnZOut, &QToolButton::clicked, this, &TfrmSampleDesign::btnZOutClick);
    connect(btnZIn, &QToolButton::clicked, this, &TfrmSampleDesign::btnZInClick);
    connect(btnZReal, &QToolButton::clicked, this, &TfrmSampleDesign::btnZRealClick);
    connect(btnCancel2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSampleDesign::btnOKClick);

    // Starts lowered; btnOKClick raises it only while ApplySample runs.
    main_.SheetChanging = false;
    const TVLDesigner& d = main_.Designer();
    // Text frames in the preview follow the main designer's settings; FormShow copies them again
    // on each show.
    vlSampleDesign->SetTextFrameOptions(d.TextFrameVisible(), d.TextFrameWidth(), d.TextFrameColor());
    // The preview keeps the label files of its own folder, so the main design's files stay as they are.
}

TfrmSampleDesign::~TfrmSampleDesign() = default;

void TfrmSampleDesign::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, so each opening rereads the folder and starts again from the first
    // sample.
    FormShow();
}

bool TfrmSampleDesign::eventFilter(QObject* watched, QEvent* event) {
    // The base filter still runs, so the resize is seen here but not consumed.
    if (watched == vlSampleDesign && event->type() == QEvent::Resize) vlSampleDesignResize();
    return QDialog::eventFilter(watched, event);
}

void TfrmSampleDesign::FormShow() {
    // With an empty folder the list stays empty, and selectedDesign's range check on the empty
    // thumbnails gives no design.
    SelectedSample = 0;
    const TVLDesigner& d = main_.Designer();
    vlSampleDesign->SetTextFrameOptions(d.TextFrameVisible(), d.TextFrameWidth(), d.TextFrameColor());
    app::NewDesign(*vlSampleDesign);
    FillThumbnails();
    // The list was cleared with signals blocked, so its current row is -1 and this change emits
    // currentRowChanged, which loads the first sample into the preview.
    if (ilstSample->count() > 0) ilstSample->setCurrentRow(0);
    ilstSample->setFocus();
}

void TfrmSampleDesign::FillThumbnails() {
    // Keeps currentRowChanged silent while the list is cleared and refilled, so no selection
    // handler runs on a half-built list.
    const QSignalBlocker block(ilstSample);
    ilstSample->clear();
    thumbnails_ = app::SampleThumbnailsIn(folder_);
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        const QImage picture(thumbnails_[i].Picture);
        auto* item = new QListWidgetItem;
        // A picture that cannot be read still gets an entry, with an empty icon.
        item->setIcon(QIcon(QPixmap::fromImage(picture.isNull() ? QImage() : picture)));
        item->setToolTip(QFileInfo(thumbnails_[i].Picture).fileName());
        // The entry, not the row, names the sample: the two never depend on a sort order.
        item->setData(Qt::UserRole, int(i));
        // Leaves 8 pixels around each thumbnail.
        item->setSizeHint(kThumbnailSize + QSize(8, 8));
        ilstSample->addItem(item);
    }
}

QString TfrmSampleDesign::selectedDesign() const {
    // Any index out of range, including -1, means no design.
    if (SelectedSample < 0 || SelectedSample >= int(thumbnails_.size())) return {};
    const app::TSampleThumbnail& t = thumbnails_[std::size_t(SelectedSample)];
    // A.bmp without a partner yields A.dgt beside it, a path that does not exist, so the read
    // reports the failure to the user.
    if (!t.Design.isEmpty()) return t.Design;
    // The design the picture shows is missing: its name, so the reading tells so.
    return t.Picture.left(t.Picture.size() - 3) + QStringLiteral("dgt");
}

void TfrmSampleDesign::ilstSampleItemSelected(int index) {
    SelectedSample = index;
    // For -1 nothing is loaded and the preview keeps what it showed.
    if (index < 0) return;
    // Held to the end of the function, so the cursor is restored on every path out.
    const WaitCursor wait;
    const QString design = selectedDesign();
    bool loaded = false;
    QString refused;
    if (!design.isEmpty()) {
        std::optional<files::TDesignBlockRead> read = app::ReadSampleDesign(design, &refused);
        app::TSheetNames names;
        // A read that the preview cannot adopt is refused too, with a text built from the
        // preview's temporary folder.
        loaded = read && app::AdoptDesignBlock(*vlSampleDesign, *read, names, nullptr);
        if (read && !loaded)
            refused = app::RefusedDesignText(design, app::AdoptRefusal(false, vlSampleDesign->TempFolder));
    }
    // Any failure leaves an empty design in the preview, never the previous sample.
    if (!loaded) app::NewDesign(*vlSampleDesign);
    // The message comes after the preview is reset, and only when a text was produced.
    if (!refused.isEmpty()) ShowInfo(this, refused);
    scrollToOrigin();
    vlSampleDesignResize();
    // A sample that loads but holds no objects cannot be applied.
    btnOK->setEnabled(loaded && vlSampleDesign->ObjectCount() > 0);
    ilstSample->setFocus();
}

void TfrmSampleDesign::scrollToOrigin() {
    if (vlSampleDesign->horizontalScrollBar()->value() != 0)
        vlSampleDesign->horizontalScrollBar()->setValue(0);
    if (vlSampleDesign->verticalScrollBar()->value() != 0) vlSampleDesign->verticalScrollBar()->setValue(0);
}

void TfrmSampleDesign::vlSampleDesignResize() {
    scrollToOrigin();
    if (!vlSampleDesign->Sheet().Visible()) return;
    // Orientation and sheet offset are reapplied only for a visible sheet, after the scroll reset
    // above.
    SetOrientation(*vlSampleDesign, vlSampleDesign->Landscape);
    vlSampleDesign->ApplySheetOffset();
}

void TfrmSampleDesign::applyZoomStep(const app::TSampleZoomStep& step) {
    // Order: scroll reset, button states, the new zoom, then the resize handling that places the
    // sheet again for that zoom.
    scrollToOrigin();
    btnZOut->setEnabled(step.ZoomOutEnabled);
    btnZIn->setEnabled(step.ZoomInEnabled);
    vlSampleDesign->SetZoom(step.Zoom);
    vlSampleDesignResize();
}

void TfrmSampleDesign::btnZOutClick() {
    applyZoomStep(app::SampleZoomedOut(vlSampleDesign->Zoom()));
}

void TfrmSampleDesign::btnZInClick() {
    applyZoomStep(app::SampleZoomedIn(vlSampleDesign->Zoom()));
}

void TfrmSampleDesign::btnZRealClick() {
    // Back to 100 with both buttons enabled, whatever the zoom was.
    applyZoomStep({100, true, true});
}

void TfrmSampleDesign::btnOKClick() {
    // An edited preview is dropped only when the user answers yes; a no keeps the window open.
    if (vlSampleDesign->Modified() &&
        !AskYesNo(this, UiText("라벨디자인이 수정되었습니다.") + QStringLiteral("\r\n") +
                            UiText("수정된 디자인을 무시하고 해당샘플을 적용하시겠습니까?")))
        return;
    const QString design = selectedDesign();
    if (design.isEmpty()) return;
    // A modified design on the main designer is offered for saving before the sample replaces it.
    bool cancelled = false;
    // If saving the main design is refused or cancelled, the method stops here, before anything on
    // the main designer changes.
    if (!main_.askToSaveModified(true, cancelled)) return;
    main_.ClearMixedLabels();
    {
        const WaitCursor wait;
        // Raised only while the sample loads and lowered again on both outcomes before the block
        // ends.
        main_.SheetChanging = true;
        const bool applied = ApplySample(design);
        if (applied) {
            // The applied sample takes a new-design name in the design folder, and the main
            // window's file record is reset.
            main_.s_.CurrentFileName = main_.s_.DesignDir + UiText("새 디자인.dgo");
            main_.designFile_ = {};
            main_.showCaption();
        }
        main_.SheetChanging = false;
        // Nothing the main window would show as applied when the sample did not load.
        if (!applied) return;
    }
    // Reached only after a successful apply, and after the wait cursor's scope has ended.
    accept();
}

bool TfrmSampleDesign::ApplySample(const QString& FileName) {
    TVLDesigner& d = main_.Designer();
    // Reset first so that an unknown name leaves the main designer at kind 0.
    d.FileKind = 0;
    const int kind = app::SampleFileKind(FileName);
    if (kind == 0) return false;
    d.FileKind = std::uint8_t(kind);
    std::optional<app::TSheetNames> names;
    {
        // The guard covers the load and the sheet sync; undo history is cleared only after the
        // guard ends.
        const designer::DesignModel::SampleLoading loading(d.Model());
        names = main_.LoadSampleDesign(FileName);
        if (names) {
            // Pending events are processed before the sheet check box is synced.
            QCoreApplication::processEvents();
            // The check box follows the preview's orientation without running its own handler.
            const QSignalBlocker block(main_.chkSheet);
            main_.chkSheet->setChecked(vlSampleDesign->Landscape == 1);
            if (d.Sheet().Visible()) main_.SyncLabelPreview();
        }
    }
    // What was there before the sample is never an undo step away.
    d.Recorder().ClearUndo();
    // A failed load returns false. A loaded sample with no current file name, or with neither code
    // nor label name, returns true but keeps its FileKind and skips the tool and saved-state reset
    // below.
    if (!names || main_.s_.CurrentFileName.isEmpty() ||
        (names->Code.isEmpty() && names->LabelName.isEmpty())) {
        return names.has_value();
    }
    main_.pressSelectionTool();
    // The kind goes back to 0 once the sample is on the main designer.
    d.FileKind = 0;
    // A sample is saved nowhere yet.
    d.ForgetSaved();
    return true;
}
