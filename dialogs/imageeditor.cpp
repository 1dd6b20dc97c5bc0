/*
 * Builds the image editor window around TImageEditModel: a toolbar, an accordion of command labels
 * from ImageMenu on the left, a TImageView in a scroll area, and an info line with a background
 * colour choice below. Clicks on menu labels come through the event filter; headers fold and
 * unfold, other numbers go to RunCommand, and number 15 goes to Cut. Filter commands go through
 * RunOperation, which shows a delayed progress window and reports undo faults or filter errors.
 * The close question saves the picture as ResultFile in the temp folder. StartCommand drives what
 * happens on show: a value above 3000 runs command n, and CloseOnShow closes the window again.
 */
#include "dialogs/imageeditor.h"

#include "common/msgtext.h"
#include "designer/progresswindow.h"
#include "dialogs/imagecommands.h"
#include "dialogs/imageview.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"
#include "print/eventpump.h"

#include "objects/picture.h"
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {
namespace {

// Start size; the minimum below is set only on the first show.
constexpr int kStartWidth = 872;
constexpr int kStartHeight = 658;
constexpr int kMinWidth = 850;
constexpr int kMinHeight = 640;
// Work that takes longer than this shows the progress window.
constexpr int kProgressDelayMs = 500;
// A StartCommand that closes without asking (set when the window is shown again after a cut).
constexpr int kCloseAtOnce = -999;
// Set by the close question when a cut was made while StartCommand was kCloseAtOnce.
constexpr int kClosedAfterCut = -990;
constexpr int kJpegQuality = 90;

const QString kArrowCollapsed = QString::fromUtf8("▶");
const QString kArrowExpanded = QString::fromUtf8("▼");

// A function-local static; SetSaveFileChooser replaces it, and an empty one means the QFileDialog
// is used.
TSaveFileChooser& SaveChooser() {
    static TSaveFileChooser chooser;
    return chooser;
}

QString ChooseSaveFile(QWidget* parent, const QString& folder, const QString& filter, const QString& suffix) {
    if (SaveChooser()) return SaveChooser()(parent, folder, filter, suffix);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(folder);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix.toLower());
    // The editor asks about an existing file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling, or accepting with nothing selected, gives an empty name, and the caller stops.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// The save dialog's filter by the default extension; other extensions offer every file.
QString SaveFilter(const QString& extension) {
    struct TFilter {
        const char* Extension;
        const char* Filter;
    };
    static constexpr TFilter kFilters[] = {
        {"BMP", "Bitmaps (*.bmp)"},
        {"JPG", "JPEG Image File (*.jpg)"},
        {"GIF", "CompuServe GIF Image (*.gif)"},
        {"ICO", "Icons (*.ico)"},
    };
    // The match is exact and case-sensitive on upper-case extensions, e.g. "PNG" finds no entry,
    // gives an empty filter, and the dialog then sets none.
    for (const TFilter& f : kFilters)
        if (extension == QLatin1String(f.Extension)) return QString::fromLatin1(f.Filter);
    return {};
}

// Qt's writer of an ImageFormat; metafiles come back as JPEG.
QByteArray WriterFormat(const QString& imageFormat) {
    // "JPG" and "WMF" both map to "jpeg"; others are lower-cased, e.g. "BMP" to "bmp".
    if (imageFormat == QLatin1String("JPG") || imageFormat == QLatin1String("WMF")) return "jpeg";
    return imageFormat.toLower().toLatin1();
}

QString StripArrow(QString caption) {
    // "▶ Colour" becomes "Colour"; captions without an arrow come back unchanged.
    if (caption.startsWith(kArrowCollapsed) || caption.startsWith(kArrowExpanded))
        caption = caption.mid(1).trimmed();
    return caption;
}

bool IsArrowHeader(const TImageMenuSection& s) {
    // Goes by the static caption, not the label's current text, which LayoutMenu rewrites with
    // either arrow.
    return QString::fromUtf8(s.Caption).startsWith(kArrowCollapsed);
}

} // namespace

void SetSaveFileChooser(TSaveFileChooser chooser) {
    SaveChooser() = std::move(chooser);
}

} // namespace dialogs

using namespace dialogs;

// Exists only while RunOperation runs; the window and its event pump are made on the first
// progress report after the delay.
struct TfrmImage::TProgressState {
    QString Caption;
    QElapsedTimer Started;
    std::unique_ptr<TfrmPrintProg> Window;
    std::unique_ptr<print::EventPump> Pump;
    bool Aborted = false;
};

TfrmImage::TfrmImage(QWidget* owner, QString tempDir, TImagePictures pictures)
    : QDialog(owner), model_(tempDir, 50), tempDir_(std::move(tempDir)), pictures_(std::move(pictures)) {
    setWindowTitle(QString::fromUtf8("이미지 편집"));
    resize(kStartWidth, kStartHeight);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 4, 4, 4);
    auto button = [&](const char* tip, const QString& key, QStyle::StandardPixmap fallback,
                      void (TfrmImage::*click)()) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setToolTip(QString::fromUtf8(tip));
        // The icon comes from the picture source by key and key + "_G"; without a source, a key or
        // an icon, the style's standard icon is used.
        QIcon icon = pictures_ && !key.isEmpty() ? pictures_(key, key + QStringLiteral("_G")) : QIcon();
        b->setIcon(icon.isNull() ? style()->standardIcon(fallback) : icon);
        b->setIconSize(QSize(24, 24));
        connect(b, &QToolButton::clicked, this, click);
        top->addWidget(b);
        return b;
    };
    btnSaveAs = button("다른 이름으로 저장", {}, QStyle::SP_DialogSaveButton, &TfrmImage::btnSaveAsClick);
    btnUndo = button("취소", QStringLiteral("Cancel"), QStyle::SP_ArrowBack, &TfrmImage::btnUndoClick);
    btnZoomMinus =
        button("축소", QStringLiteral("ZoomMinus"), QStyle::SP_ArrowDown, &TfrmImage::btnZoomMinusClick);
    btnZoomPlus =
        button("확대", QStringLiteral("ZoomPlus"), QStyle::SP_ArrowUp, &TfrmImage::btnZoomPlusClick);
    btnZoomReal = button("실제 크기", QStringLiteral("ZoomReal"), QStyle::SP_BrowserReload,
                         &TfrmImage::btnZoomRealClick);
    btnCut =
        button("잘라내기", QStringLiteral("Cut"), QStyle::SP_DialogDiscardButton, &TfrmImage::btnCutClick);
    top->addStretch();
    btnClose = new QToolButton(this);
    btnClose->setAutoRaise(true);
    btnClose->setText(QString::fromUtf8("닫기"));
    btnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnClose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Goes through closeEvent and the close question, like the other ways of closing.
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);
    top->addWidget(btnClose);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* menuArea = new QScrollArea(this);
    menuArea->setFixedWidth(200);
    menuArea->setWidgetResizable(true);
    auto* menu = new QWidget(menuArea);
    auto* menuLayout = new QVBoxLayout(menu);
    menuLayout->setSpacing(2);
    BuildMenu(menuLayout);
    menuLayout->addStretch();
    menuArea->setWidget(menu);
    middle->addWidget(menuArea);

    scrollBody = new QScrollArea(this);
    scrollBody->setBackgroundRole(QPalette::Base);
    scrollBody->setAlignment(Qt::AlignCenter);
    imgBase = new TImageView(*this);
    scrollBody->setWidget(imgBase);
    middle->addWidget(scrollBody, 1);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 4, 6, 4);
    lblImgInfo = new QLabel(QString::fromUtf8("이미지 편집 :"), this);
    lblLabelCaptionInfo = new QLabel(this);
    lblImgProperty = new QLabel(this);
    cmbColor = new QComboBox(this);
    struct TBackground {
        const char* Name;
        QColor Color;
    };
    const TBackground backgrounds[] = {
        {"흰색", Qt::white}, {"회색", Qt::gray}, {"검정", Qt::black}, {"하늘색", QColor(204, 218, 234)}};
    for (const TBackground& b : backgrounds) cmbColor->addItem(QString::fromUtf8(b.Name), b.Color);
    // The chosen colour is shown both behind the picture and in the scroll area around it.
    connect(cmbColor, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QColor c = cmbColor->itemData(i).value<QColor>();
        imgBase->SetBackground(c);
        QPalette p = scrollBody->palette();
        p.setColor(QPalette::Base, c);
        scrollBody->setPalette(p);
    });
    bottom->addWidget(lblImgInfo);
    bottom->addWidget(lblLabelCaptionInfo);
    bottom->addSpacing(20);
    bottom->addWidget(lblImgProperty, 1);
    bottom->addWidget(cmbColor);
    root->addLayout(bottom);

    if (owner) {
        const QWidget* main = owner->window();
        // Centred on the owner's top-level window.
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    // Sets zoom 100 and the zoom buttons' enabled state.
    btnZoomRealClick();
    UpdateUndoButton();
    UpdateImageInfo();
}

TfrmImage::~TfrmImage() = default;

bool TfrmImage::LoadPicture(const QString& path) {
    QImage picture = objects::ReadBoundedPictureFile(path, true);
    if (picture.isNull()) return false;
    model_.Load(picture);
    // The file size is shown in the info line.
    loadedFileSize_ = QFileInfo(path).size();
    PictureChanged();
    return true;
}

void TfrmImage::BuildMenu(QVBoxLayout* layout) {
    for (const TImageMenuSection& section : ImageMenu()) {
        // A header's label number is the section's own number; it is recorded before the section's
        // commands, so menuLabels_ runs in menu order.
        auto* header = new QLabel(QString::fromUtf8(section.Caption), this);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        header->installEventFilter(this);
        header->setCursor(Qt::PointingHandCursor);
        layout->addWidget(header);
        menuLabels_.push_back({section.Number, header});
        for (int n : section.Commands) {
            // Every number listed under a section must have a command: the result is dereferenced
            // unchecked.
            const TImageCommand* command = FindImageCommand(n);
            auto* label = new QLabel(QStringLiteral("    ") + QString::fromUtf8(command->Caption), this);
            label->installEventFilter(this);
            label->setCursor(Qt::PointingHandCursor);
            layout->addWidget(label);
            menuLabels_.push_back({n, label});
        }
    }
    // Applies folding and hidden commands once all labels exist.
    LayoutMenu();
}

QLabel* TfrmImage::MenuLabel(int number) const {
    for (const auto& [n, label] : menuLabels_)
        if (n == number) return label;
    return nullptr;
}

void TfrmImage::LayoutMenu() {
    for (const TImageMenuSection& section : ImageMenu()) {
        const bool arrow = IsArrowHeader(section);
        // Sections without an arrow are always open; arrow sections only when their number is in
        // expanded_.
        const bool open =
            !arrow || std::find(expanded_.begin(), expanded_.end(), section.Number) != expanded_.end();
        if (arrow) {
            const QString rest = StripArrow(QString::fromUtf8(section.Caption));
            MenuLabel(section.Number)
                ->setText((open ? kArrowExpanded : kArrowCollapsed) + QLatin1Char(' ') + rest);
        }
        for (int n : section.Commands) {
            const TImageCommand* command = FindImageCommand(n);
            // A Hidden command never shows, even in an open section.
            MenuLabel(n)->setVisible(open && !command->Hidden);
        }
    }
}

void TfrmImage::HighlightMenuLabel(QLabel* label) {
    // A colour of its own would hide that a label is disabled: disabled labels stay grey.
    const QString style = QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: gray; }");
    for (const auto& entry : menuLabels_) entry.second->setStyleSheet(style.arg(u"black"));
    label->setStyleSheet(style.arg(u"blue"));
}

void TfrmImage::ClickMenuLabel(int number) {
    QLabel* label = MenuLabel(number);
    // Disabled labels, such as the cut entry without a region, ignore clicks.
    if (!label || !label->isEnabled()) return;
    HighlightMenuLabel(label);
    // The clicked entry's caption without arrow or indent goes to the info line, e.g. "Rotate ,".
    lblLabelCaptionInfo->setText(StripArrow(label->text().trimmed()) + QStringLiteral(" ,"));
    for (const TImageMenuSection& section : ImageMenu()) {
        if (section.Number != number) continue;
        if (IsArrowHeader(section)) {
            // An accordion: one arrow group open at a time.
            const bool wasOpen = std::find(expanded_.begin(), expanded_.end(), number) != expanded_.end();
            expanded_.clear();
            // Clicking the open header closes it; clicking another opens that one and closes the
            // rest.
            if (!wasOpen) expanded_.push_back(number);
            LayoutMenu();
        }
        // Headers run nothing.
        return;
    }
    if (number == 15)
        EditAutoTrimClick();
    else
        RunCommand(number);
}

bool TfrmImage::eventFilter(QObject* watched, QEvent* event) {
    // A release on any menu label is consumed here and goes to ClickMenuLabel.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const auto& [n, label] : menuLabels_)
            if (label == watched) {
                ClickMenuLabel(n);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmImage::RunCommand(int number) {
    const TImageCommand* command = FindImageCommand(number);
    // Numbers without a command are ignored.
    if (!command) return;
    command->Run(*this);
    UpdateImageInfo();
}

void TfrmImage::RunStartCommand() {
    // StartCommand is taken as the command number itself here, unlike showEvent.
    RunCommand(StartCommand);
    if (!model_.Loaded()) return;
    // Metafiles are written as JPEG, so the result gets the JPG extension.
    if (ImageFormat == QLatin1String("WMF")) ImageFormat = QStringLiteral("JPG");
    SaveResult();
}

bool TfrmImage::SaveResult() {
    // For "JPG" the result is "$.JPG" appended to the temp folder path.
    ResultFile = tempDir_ + QStringLiteral("$.") + ImageFormat;
    // An old result must never be taken for this one when the save fails.
    QFile::remove(ResultFile);
    QString error;
    if (SavePictureAs(ResultFile, ImageFormat, &error)) return true;
    ShowError(QStringLiteral("편집한 그림을 저장하지 못했습니다.\n%1").arg(error));
    return false;
}

bool TfrmImage::SavePictureAs(const QString& path, const QString& format, QString* error) const {
    const QByteArray writerFormat = WriterFormat(format);
    QImage picture = model_.Picture();
    // JPEG holds no alpha, so a transparent picture is first drawn onto white.
    if (writerFormat == "jpeg" && picture.hasAlphaChannel()) {
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, picture);
        picture = flat;
    }
    // The quality factor is JPEG's: the PNG writer takes it for its compression level, and 90 would
    // store the pixels uncompressed. Other formats get their writer's default.
    const int quality = writerFormat == "jpeg" ? kJpegQuality : -1;
    // The file chosen keeps what it held when the picture cannot be written whole.
    return platform::saveImage(picture, path, writerFormat, quality, error);
}

void TfrmImage::SetRegionShape(TRegionShape shape) {
    RegionShape = shape;
}

void TfrmImage::SetFrameStyle(TFrameStyle style) {
    FrameStyle = style;
    // The view redraws with the new frame style.
    imgBase->PictureChanged();
}

void TfrmImage::DropSelection() {
    model_.DropSelection();
    PictureChanged();
}

bool TfrmImage::FilterProgress(const QString& caption, int done, int total) {
    // Outside RunOperation there is no state, and work goes on.
    if (!progress_) return true;
    TProgressState& s = *progress_;
    // A window is shown only once the work has taken at least 500 ms; faster work shows none.
    if (!s.Window && s.Started.elapsed() >= kProgressDelayMs) {
        s.Window = std::make_unique<TfrmPrintProg>(this);
        s.Window->setWindowTitle(windowTitle());
        s.Window->lbProgress->setText(caption);
        s.Pump = std::make_unique<print::EventPump>();
        // The pump lets through events for the abort button.
        s.Pump->admit(s.Window->btAbort);
        s.Window->show();
    }
    if (!s.Window) return true;
    s.Window->SetProgress(done, total);
    s.Pump->processPending();
    s.Aborted = s.Window->Aborted;
    // False tells the filter to stop.
    return !s.Aborted;
}

bool TfrmImage::RunOperation(const QString& caption, const TProgressOperation& operation) {
    if (!model_.Loaded()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    progress_ = std::make_unique<TProgressState>();
    progress_->Caption = caption;
    progress_->Started.start();
    const TFilterProgress report = [this, caption](int done, int total) {
        return FilterProgress(caption, done, total);
    };
    // The filter sees the model's work image and reports progress through report.
    const bool ok = model_.Apply([&](const QImage& work) { return operation(work, report); });
    const bool aborted = progress_->Aborted;
    progress_.reset();
    QApplication::restoreOverrideCursor();
    // An abort is silent; an undo fault gets its own message, and only other failures show the
    // filter's error.
    if (!ok && !aborted && !TellStepFault()) ShowError(LastFilterError());
    PictureChanged();
    return ok;
}

void TfrmImage::ShowError(const QString& text) {
    ShowAlert(text, platform::MB_ICONINFORMATION);
}

bool TfrmImage::TellStepFault() {
    const QString fault = model_.TakeStepFault();
    // True only when a fault was waiting and has been shown.
    if (fault.isEmpty()) return false;
    ShowError(QString::fromUtf8("실행 취소 단계를 저장할 수 없어 명령을 실행하지 않았습니다. 그림은 그대로입니다.\n") +
              fault);
    return true;
}

void TfrmImage::PictureChanged() {
    imgBase->PictureChanged();
    const QImage& p = model_.Picture();
    // Scroll steps of a fifth of the picture.
    scrollBody->horizontalScrollBar()->setSingleStep(p.width() / 5 + 1);
    scrollBody->verticalScrollBar()->setSingleStep(p.height() / 5 + 1);
    UpdateImageInfo();
}

QString TfrmImage::InfoLine() const {
    return lblImgProperty->text();
}

QString TfrmImage::LabelCaptionInfo() const {
    return lblLabelCaptionInfo->text();
}

void TfrmImage::UpdateImageInfo() {
    const QImage& p = model_.Picture();
    QString info = QString::fromUtf8("이미지 정보 : 크기 %1 X %2,  %3 BPP")
                       .arg(p.width())
                       .arg(p.height())
                       .arg(BitsPerPixel(p));
    // A negative size shows the picture as not saved.
    if (loadedFileSize_ >= 0)
        info += QString::fromUtf8(",  용량 %1 b").arg(loadedFileSize_);
    else
        info += QStringLiteral(",  File Not Saved");
    lblImgProperty->setText(info);
    const bool region = model_.HasRegion();
    // Cut, on the button and on menu entry 15, needs a region.
    btnCut->setEnabled(region);
    if (QLabel* cut = MenuLabel(15)) cut->setEnabled(region);
    UpdateUndoButton();
}

void TfrmImage::UpdateUndoButton() {
    btnUndo->setEnabled(!model_.UndoRing().Empty());
}

void TfrmImage::btnUndoClick() {
    model_.Undo();
    PictureChanged();
}

void TfrmImage::ApplyZoom() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    imgBase->SetZoom(model_.ZoomPercent);
    QApplication::restoreOverrideCursor();
    UpdateZoomButtons();
}

void TfrmImage::btnZoomMinusClick() {
    model_.ZoomPercent = ZoomedOut(model_.ZoomPercent);
    ApplyZoom();
}

void TfrmImage::btnZoomPlusClick() {
    model_.ZoomPercent = ZoomedIn(model_.ZoomPercent);
    ApplyZoom();
}

void TfrmImage::btnZoomRealClick() {
    model_.ZoomPercent = 100;
    ApplyZoom();
}

void TfrmImage::UpdateZoomButtons() {
    const int z = model_.ZoomPercent;
    btnZoomMinus->setEnabled(z > kZoomMin);
    btnZoomPlus->setEnabled(z < kZoomMax);
}

void TfrmImage::Cut() {
    if (!model_.Loaded()) return;
    // Read before the cut, which drops the region.
    const bool region = model_.HasRegion();
    const QImage cut = model_.Cut();
    // A null result means the undo step failed and nothing changed.
    if (cut.isNull()) {
        TellStepFault();
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(cut);
    // Without a region the model is unchanged and the whole picture just goes to the clipboard.
    if (region) PictureChanged();
}

void TfrmImage::btnCutClick() {
    Cut();
}

void TfrmImage::EditAutoTrimClick() {
    Cut();
}

void TfrmImage::btnSaveAsClick() {
    if (!model_.Loaded()) return;
    const bool metafile = ImageFormat == QLatin1String("WMF");
    // Metafiles are offered and saved as JPG.
    const QString extension = metafile ? QStringLiteral("JPG") : ImageFormat;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString name = ChooseSaveFile(this, folder, SaveFilter(extension), extension);
    if (name.isEmpty()) return;
    // A name without a suffix gets the extension, e.g. "logo" becomes "logo.jpg".
    if (QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + extension.toLower();
    // The dialog does not confirm overwriting, so the editor asks here.
    if (QFileInfo::exists(name) && !AskReplaceFile(name)) return;
    if (QString error; !SavePictureAs(name, extension, &error))
        ShowError(QStringLiteral("그림을 저장하지 못했습니다.\n%1").arg(error));
}

bool TfrmImage::FormCloseQuery() {
    // After a cut the window closes by itself the next time it is shown.
    if (model_.PictureCut) {
        if (StartCommand == kCloseAtOnce) StartCommand = kClosedAfterCut;
        CloseOnShow = true;
    }
    // Closes without asking when nothing changed, no picture is loaded, or the window was only
    // shown to close again; Saved then stays false.
    if ((StartCommand == kCloseAtOnce && CloseOnShow) || !model_.Modified || !model_.Loaded()) {
        Saved = false;
        return true;
    }
    const int answer = ShowMsgText(30004, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    // Cancel keeps the window open; No closes without saving; Yes goes on to save.
    if (answer == platform::IDCANCEL) return false;
    if (answer != platform::IDYES) {
        Saved = false;
        return true;
    }
    if (ImageFormat == QLatin1String("WMF")) {
        // Any answer but yes to the metafile question keeps the window open.
        if (ShowMsgText(30005, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return false;
        ImageFormat = QStringLiteral("JPG");
    }
    Saved = true;
    // A result that could not be written keeps the window open, so the edit is not lost.
    if (!SaveResult()) {
        Saved = false;
        return false;
    }
    return true;
}

void TfrmImage::closeEvent(QCloseEvent* event) {
    // closing_ stays set until the next show, so once the close is agreed a later close or reject
    // does not ask again.
    if (!closing_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    closing_ = true;
    QDialog::closeEvent(event);
}

void TfrmImage::reject() {
    // Escape and the window's close button go through the close question.
    if (closing_)
        QDialog::reject();
    else
        close();
}

void TfrmImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // Set on the first show only.
        setMinimumSize(kMinWidth, kMinHeight);
    }
    closing_ = false;
    if (CloseOnShow) {
        // Closes once the show is done; StartCommand becomes kCloseAtOnce so the close question
        // lets it go without asking.
        QTimer::singleShot(0, this, &QWidget::close);
        StartCommand = kCloseAtOnce;
    }
    // After the window is painted, so a command's dialog opens over the editor.
    const int command = StartCommand - 3000;
    if (command > 0) QTimer::singleShot(0, this, [this, command] { RunCommand(command); });
    UpdateImageInfo();
    LayoutMenu();
}

void TfrmImage::keyPressEvent(QKeyEvent* event) {
    // The platform's undo key acts as the undo button.
    if (event->matches(QKeySequence::Undo)) {
        btnUndoClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
