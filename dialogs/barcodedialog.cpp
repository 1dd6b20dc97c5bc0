/*
 * Dialog that edits a barcode object, with a live BarcodePreview that holds the TBarcodeLook being
 * edited. FillFrom copies an object into the controls, and ReadBack writes the preview's look and
 * the chosen data source (fixed text, data field or serial number) back. Each look handler copies
 * the preview's look, changes one member and hands it back through setPreview. ControlsLive stays
 * false while FillFrom runs and until showEvent sets it, so filling does not push edBarCode's text
 * or the type combo into the preview. The export box writes the preview drawing to the clipboard
 * or to a file.
 */
#include "dialogs/barcodedialog.h"

#include "dialogs/dialogfont.h"

#include "common/langtext.h"
#include "common/msgtext.h"
#include "dialogs/barcodesource.h"
#include "objects/barcodesymbology.h"
#include "platform/folders.h"
#include "platform/rounding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

namespace dialogs {
namespace {

// Size handed to RunBarcodeForm when the dialog is opened.
constexpr QSize kBarcodeDialogSize(690, 558);
// Serial numbers the spin edits take.
constexpr double kSerialLimit = 1e12;

// Sizes the label to its text and returns it, so a caller can hide it (as with the "~" label).
QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Returns the widget with its own type, so the constructor can create, place and store a control
// in one expression.
template <class W> W* place(W* widget, int x, int y, int w, int h = 22) {
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The start, end and step spins share this setup: three decimals, bounded by kSerialLimit either
// way, starting at 1.
QDoubleSpinBox* serialSpin(QWidget* parent) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(-kSerialLimit, kSerialLimit);
    spin->setDecimals(3);
    spin->setValue(1);
    return spin;
}

// Enabled controls take the window colour, disabled ones the button face (as the palette does).
void enable(QWidget* widget, bool on) {
    widget->setEnabled(on);
}

} // namespace

// Starts from the default look, so the preview has something to draw before FillFrom runs.
BarcodePreview::BarcodePreview(QWidget* parent) : QWidget(parent) {
    setLook(objects::NewBarcodeLook());
}

// The widget is resized to the drawing of the new look, so its size follows the barcode, then
// repainted.
void BarcodePreview::setLook(const objects::TBarcodeLook& look) {
    look_ = look;
    const objects::TBarcodeDrawing d = drawing();
    resize(d.Width(), d.Height());
    update();
}

void BarcodePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    objects::PaintBarcode(painter, drawing());
}

// Controls sit at fixed coordinates. They start on the EAN-13 type with a fixed text, and a
// metafile copied to the clipboard.
TfrmBarCode::TfrmBarCode(QWidget* parent) : QDialog(parent) {
    auto* general = place(new QGroupBox(GetLangText(40), this), 8, 8, 400, 336);
    label(general, GetLangText(41), 12, 26);
    cbBarCodeType = place(new QComboBox(general), 110, 22, 276);
    cbBarCodeType->addItems(objects::BarcodeTypeNames());
    cbBarCodeType->setCurrentIndex(objects::kEan13Type);
    rbFixed = place(new QRadioButton(GetLangText(42), general), 12, 54, 200);
    rbFixed->setChecked(true);
    label(general, GetLangText(43), 32, 84);
    edBarCode = place(new QLineEdit(general), 110, 80, 276);
    rbField = place(new QRadioButton(GetLangText(44), general), 12, 110, 200);
    label(general, GetLangText(45), 32, 140);
    cbFields = place(new QComboBox(general), 110, 136, 276);
    rbSerial = place(new QRadioButton(GetLangText(46), general), 12, 166, 200);
    label(general, GetLangText(47), 32, 196);
    edPrefix = place(new QLineEdit(general), 110, 192, 100);
    label(general, GetLangText(50), 222, 196);
    edSuffix = place(new QLineEdit(general), 286, 192, 100);
    label(general, GetLangText(48), 32, 226);
    seStartNo = place(serialSpin(general), 110, 222, 100);
    // The end number and its "~" label are hidden; the end value is still kept at least the start
    // by edPrefixChange and ReadBack.
    label(general, QStringLiteral("~"), 214, 226)->hide();
    seEndNo = place(serialSpin(general), 222, 222, 100);
    seEndNo->hide();
    label(general, GetLangText(49), 32, 256);
    seStepNo = place(serialSpin(general), 110, 252, 100);
    cbPaddingZero = place(new QCheckBox(GetLangText(51), general), 32, 282, 360);
    label(general, GetLangText(52) + u':', 32, 310);
    seNumberWidth = place(new QSpinBox(general), 150, 306, 60);
    // Zero-padding width runs from 0 to kMaxSerialWidth and starts at 1.
    seNumberWidth->setRange(0, objects::kMaxSerialWidth);
    seNumberWidth->setValue(1);

    auto* looks = place(new QGroupBox(GetLangText(58), this), 416, 8, 266, 200);
    label(looks, GetLangText(60), 12, 24);
    BitBtn3 = place(new QPushButton(GetLangText(59), looks), 120, 20, 130, 24);
    label(looks, GetLangText(62), 12, 52);
    cmbBackColor = place(new ColorButton(looks), 120, 48, 130, 24);
    cmbBackColor->setColor(platform::clWhite);
    label(looks, GetLangText(63), 12, 80);
    cmbBarColor = place(new ColorButton(looks), 120, 76, 130, 24);
    cmbBarColor->setColor(platform::clBlack);
    CheckBox1 = place(new QCheckBox(GetLangText(65), looks), 12, 104, 240);
    CheckBox2 = place(new QCheckBox(GetLangText(66), looks), 12, 126, 240);
    CheckBox4 = place(new QCheckBox(GetLangText(67), looks), 12, 148, 240);
    label(looks, GetLangText(68), 12, 174);
    cmbBarRot = place(new QComboBox(looks), 120, 170, 80);
    // Editable, so any text can be typed; cmbBarRotChange takes only barcode angles.
    cmbBarRot->setEditable(true);
    cmbBarRot->addItems(
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});

    auto* save = place(new QGroupBox(GetLangText(53), this), 416, 212, 266, 132);
    label(save, GetLangText(54), 8, 18);
    rbBitmapFormat = place(new QRadioButton(QStringLiteral("Bitmap File(*.bmp)"), save), 8, 34, 126);
    rbMetafileFormat = place(new QRadioButton(QStringLiteral("Meta File(*.wmf)"), save), 136, 34, 126);
    rbMetafileFormat->setChecked(true);
    label(save, GetLangText(55), 8, 58);
    // A radio pair of its own: the two pairs are chosen apart.
    auto* destination = place(new QWidget(save), 8, 74, 254, 22);
    // As children of destination rather than of the save box, these two are grouped apart from the
    // format radios by Qt's automatic exclusivity.
    rbToFile = place(new QRadioButton(GetLangText(56), destination), 0, 0, 126);
    rbToClipboard = place(new QRadioButton(GetLangText(57), destination), 128, 0, 126);
    rbToClipboard->setChecked(true);
    label(save, QStringLiteral("저장위치 :"), 8, 104);
    FilenameEdit1 = place(new QLineEdit(save), 70, 100, 134);
    // The default name ends in .wmf to match the metafile format checked above.
    FilenameEdit1->setText(QDir(platform::documentsFolder()).filePath(QStringLiteral("barcode.wmf")));
    Button1 = place(new QPushButton(GetLangText(53), save), 208, 98, 52, 26);

    auto* preview = place(new QGroupBox(GetLangText(71), this), 8, 348, 674, 164);
    auto* panel = place(new QWidget(preview), 8, 20, 658, 138);
    // A white filled panel behind the preview.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    eaBarCode = new BarcodePreview(panel);
    eaBarCode->move(2, 2);

    QDialogButtonBox* buttons = MakeOkCancel(*this);
    buttons->setGeometry(8, 520, 674, 30);

    connect(edBarCode, &QLineEdit::textChanged, this, [this] { edBarCodeChange(); });
    // Gated on ControlsLive, so setting the index in FillFrom does not rewrite the preview.
    connect(cbBarCodeType, &QComboBox::currentIndexChanged, this, [this] {
        if (ControlsLive) cbBarCodeTypeChange();
    });
    // toggled fires both for the radio being cleared and for the one being checked; only the
    // checked one runs RadioClick, so it runs once per switch.
    for (QRadioButton* rb : {rbFixed, rbField, rbSerial})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioClick();
        });
    connect(cbPaddingZero, &QCheckBox::toggled, this, [this] {
        // The width is editable only for padded serial numbers.
        enable(seNumberWidth, cbPaddingZero->isChecked() && rbSerial->isChecked());
        edPrefixChange();
    });
    connect(edPrefix, &QLineEdit::textChanged, this, [this] { edPrefixChange(); });
    connect(edSuffix, &QLineEdit::textChanged, this, [this] { edPrefixChange(); });
    connect(seStartNo, &QDoubleSpinBox::valueChanged, this, [this] { edPrefixChange(); });
    connect(seNumberWidth, &QSpinBox::valueChanged, this, [this] { edPrefixChange(); });
    // Generic helper: each checkbox, colour and font handler passes a lambda that changes one
    // member of a copy of the preview's look.
    const auto lookChange = [this](auto change) {
        objects::TBarcodeLook look = eaBarCode->look();
        change(look);
        setPreview(look);
    };
    connect(CheckBox1, &QCheckBox::toggled, this,
            [lookChange](bool on) { lookChange([on](objects::TBarcodeLook& l) { l.ShowLabels = on; }); });
    connect(CheckBox2, &QCheckBox::toggled, this,
            [lookChange](bool on) { lookChange([on](objects::TBarcodeLook& l) { l.StartStopLines = on; }); });
    connect(CheckBox4, &QCheckBox::toggled, this,
            [lookChange](bool on) { lookChange([on](objects::TBarcodeLook& l) { l.Transparent = on; }); });
    connect(cmbBackColor, &ColorButton::colorChanged, this, [lookChange](platform::TColor c) {
        lookChange([c](objects::TBarcodeLook& l) { l.BackgroundColor = c; });
    });
    connect(cmbBarColor, &ColorButton::colorChanged, this, [lookChange](platform::TColor c) {
        lookChange([c](objects::TBarcodeLook& l) { l.LinesColor = c; });
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this, lookChange] {
        platform::GdiFont font = eaBarCode->look().Font;
        // A cancelled font dialog leaves the look as it was; the font is captured by reference
        // because lookChange calls the lambda at once.
        if (!ChooseTextFont(font, this)) return;
        lookChange([&font](objects::TBarcodeLook& l) { l.Font = font; });
    });
    connect(cmbBarRot, &QComboBox::currentTextChanged, this, [this] { cmbBarRotChange(); });
    connect(rbBitmapFormat, &QRadioButton::toggled, this, [this] { RadioGroup1Click(); });
    connect(rbToFile, &QRadioButton::toggled, this, [this](bool on) { enable(FilenameEdit1, on); });
    // rbToClipboard was checked before this connection existed, so the file name is disabled here
    // by hand.
    enable(FilenameEdit1, false);
    connect(Button1, &QPushButton::clicked, this, [this] { SavePreview(); });
    // Sets the first enabled states; its edBarCodeChange call does nothing until ControlsLive is
    // on.
    RadioClick();
}

void TfrmBarCode::setPreview(const objects::TBarcodeLook& look) {
    eaBarCode->setLook(look);
}

void TfrmBarCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set after the base show, so from now on typing and type changes edit the preview.
    ControlsLive = true;
}

void TfrmBarCode::done(int result) {
    // A fixed text its type cannot hold is refused with the reason; the dialog stays open.
    if (result == QDialog::Accepted && rbFixed->isChecked() && !eaBarCode->look().Text.isEmpty()) {
        const objects::TBarcodeLook look = eaBarCode->look();
        const objects::TBarcodeEncoding code =
            objects::EncodeBarcode(look.Type, look.Text, look.StartStopLines);
        if (!code.ok()) {
            ShowInfo(this, QStringLiteral("바코드를 만들 수 없습니다: %1\n%2").arg(look.Text, code.Error));
            return;
        }
    }
    // Cleared on close, so the next FillFrom fills without live handlers.
    ControlsLive = false;
    QDialog::done(result);
}

void TfrmBarCode::FillFrom(const TVLBarcode& barcode) {
    // ControlsLive stays false after filling; only showEvent turns it back on.
    ControlsLive = false;
    edPrefix->setText(barcode.Prefix);
    edSuffix->setText(barcode.Suffix);
    seStartNo->setValue(static_cast<double>(barcode.StartNo));
    seEndNo->setValue(static_cast<double>(barcode.EndNo));
    seStepNo->setValue(static_cast<double>(barcode.StepNo));
    cbPaddingZero->setChecked(barcode.PaddingZero);
    seNumberWidth->setValue(barcode.NumberWidth);
    const objects::TBarcodeLook look = barcode.Look();
    // Set before the controls, so the ungated handlers that fire (checkboxes, colours, rotation,
    // serial edits) start from the object's look.
    setPreview(look);
    // What the form shows of the preview.
    edBarCode->setText(look.Text);
    cbBarCodeType->setCurrentIndex(look.Type);
    CheckBox1->setChecked(look.ShowLabels);
    CheckBox4->setChecked(look.Transparent);
    cmbBackColor->setColor(look.BackgroundColor);
    cmbBarColor->setColor(look.LinesColor);
    CheckBox2->setChecked(look.StartStopLines);
    cmbBarRot->setCurrentText(QString::number(look.Angle));
    // Last, because choosing the source runs RadioClick, which can refill the preview text for
    // serial mode.
    SetDataSource(objects::BarcodeDataHost(barcode.Designer()), barcode.DataField(), barcode.DataGubun);
    // Filling may have passed through the change handlers: the object's look stays.
    setPreview(look);
}

void TfrmBarCode::SetDataSource(const TVLBarcodeDataHost* host, const QString& field, TVLDataGubun gubun) {
    // ChooseSource fills cbFields and decides which source radio is checked and whether the field
    // radio may be chosen.
    const TSourceChoice choice = ChooseSource(host, field, gubun, *cbFields);
    rbField->setEnabled(choice.FieldEnabled);
    (choice.Checked == dgSerial ? rbSerial : choice.Checked == dgField ? rbField : rbFixed)->setChecked(true);
    // Called again even though checking a radio runs it, because an already checked radio emits no
    // toggled and the states would stay stale.
    RadioClick();
}

void TfrmBarCode::ReadBack(TVLBarcode& barcode) const {
    objects::TBarcodeLook look = eaBarCode->look();
    if (rbField->isChecked()) {
        barcode.DataGubun = dgField;
        barcode.SetDataField(cbFields->currentText());
        // The look's text becomes the field's bound value, or "x" when there is none.
        look.Text =
            objects::BoundFieldText(objects::BarcodeDataHost(barcode.Designer()), cbFields->currentText())
                .value_or(QStringLiteral("x"));
    } else if (rbSerial->isChecked()) {
        barcode.DataGubun = dgSerial;
        barcode.Prefix = edPrefix->text();
        barcode.Suffix = edSuffix->text();
        barcode.StartNo = seStartNo->value();
        // E.g. start 10 and end 5 store end 10.
        barcode.EndNo = std::max(seEndNo->value(), seStartNo->value());
        barcode.StepNo = seStepNo->value();
        barcode.PaddingZero = cbPaddingZero->isChecked();
        barcode.NumberWidth = seNumberWidth->value();
        // Numbering restarts at the start number after each edit in serial mode.
        barcode.CurrentNo = barcode.StartNo;
    } else {
        barcode.DataGubun = dgFixed;
    }
    // Written in every mode, so look changes made in the dialog are kept whatever the source.
    barcode.SetLook(look);
}

void TfrmBarCode::edBarCodeChange() {
    // Only typing in fixed mode changes the text, so field and serial texts are not overwritten.
    if (!ControlsLive || !rbFixed->isChecked()) return;
    objects::TBarcodeLook look = eaBarCode->look();
    look.Text = edBarCode->text();
    setPreview(look);
}

void TfrmBarCode::cbBarCodeTypeChange() {
    objects::TBarcodeLook look = eaBarCode->look();
    // ValidBarcodeType turns the combo index into a type the look can take.
    look.Type = objects::ValidBarcodeType(cbBarCodeType->currentIndex());
    setPreview(look);
    const bool live = ControlsLive;
    // The preview's text is shown in edBarCode with ControlsLive off, so that write does not come
    // back through edBarCodeChange; the former flag is restored after.
    ControlsLive = false;
    edBarCode->setText(look.Text);
    ControlsLive = live;
}

void TfrmBarCode::cmbBarRotChange() {
    if (cmbBarRot->currentText().isEmpty()) {
        // The setCurrentText call comes back through this handler with "0", which then sets angle
        // 0.
        cmbBarRot->setCurrentText(QStringLiteral("0"));
        return;
    }
    bool ok = false;
    // Surrounding spaces are ignored: " 90 " gives 90.
    const int angle = cmbBarRot->currentText().trimmed().toInt(&ok);
    // Only the four turns a barcode can take; anything else keeps the angle it had.
    if (!ok || !objects::IsBarcodeAngle(angle)) return;
    objects::TBarcodeLook look = eaBarCode->look();
    look.Angle = angle;
    setPreview(look);
}

void TfrmBarCode::RadioClick() {
    const bool fixed = rbFixed->isChecked();
    const bool field = rbField->isChecked();
    const bool serial = rbSerial->isChecked();
    enable(edBarCode, fixed);
    // The field combo is usable only when the field radio may be chosen and at least one field is
    // listed.
    enable(cbFields, field && rbField->isEnabled() && cbFields->count() > 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edPrefix, seStartNo, seEndNo, seStepNo, edSuffix, cbPaddingZero})
        enable(w, serial);
    enable(seNumberWidth, serial && cbPaddingZero->isChecked());
    // Field mode leaves the preview text alone; ReadBack sets it from the field.
    if (fixed) edBarCodeChange();
    if (serial) edPrefixChange();
}

void TfrmBarCode::edPrefixChange() {
    // Runs even outside serial mode, so the end number never falls below the start (start 10, end
    // 5 becomes end 10).
    if (seEndNo->value() < seStartNo->value()) seEndNo->setValue(seStartNo->value());
    if (!rbSerial->isChecked()) return;
    objects::TBarcodeLook look = eaBarCode->look();
    // The preview shows the first number of the series, with the prefix, suffix and padding
    // applied.
    look.Text = objects::SerialText(edPrefix->text(), seStartNo->value(), edSuffix->text(),
                                    cbPaddingZero->isChecked(), seNumberWidth->value());
    setPreview(look);
}

TBarcodeFileFormat TfrmBarCode::format() const {
    return rbBitmapFormat->isChecked() ? TBarcodeFileFormat::kBitmap : TBarcodeFileFormat::kMetafile;
}

void TfrmBarCode::RadioGroup1Click() {
    // BarcodeFileName fits the typed name to the chosen format.
    FilenameEdit1->setText(BarcodeFileName(FilenameEdit1->text(), format()));
}

bool TfrmBarCode::SavePreview() {
    if (rbToClipboard->isChecked()) {
        // Copying to the clipboard always counts as success.
        CopyBarcodeToClipboard(eaBarCode->drawing(), format());
        return true;
    }
    // Fits the file name to the format before saving, in case it was typed after the format was
    // chosen.
    RadioGroup1Click();
    const QString path = FilenameEdit1->text();
    // Declining to replace an existing file cancels the save without an error message.
    if (QFileInfo::exists(path) && !AskReplaceFile(path)) return false;
    QString error;
    if (SaveBarcodeFile(eaBarCode->drawing(), path, format(), &error)) return true;
    ShowInfo(this, QStringLiteral("바코드 그림을 저장하지 못했습니다.\n%1").arg(error));
    return false;
}

bool OpenBarcodeDialog(TVLGraphic& object) {
    // The shared form runner shows this dialog for the object.
    return RunBarcodeForm<TfrmBarCode, TVLBarcode>(object, kBarcodeDialogSize);
}

} // namespace dialogs
