#include "objects/inplaceedit.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QTextDocument>

TVLMemoBox::TVLMemoBox(QWidget* parent) : QPlainTextEdit(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(192, 220, 192));
    setPalette(colours);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
}

QString TVLMemoBox::Text() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TVLMemoBox::SetText(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QSignalBlocker quiet(this);
    setPlainText(plain);
}

void TVLMemoBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A menu (the menu bar taking the keys for Alt, or a pop-up) and another window (a dialog) keep
    // the edit going: a command chosen there is part of it. The menu bar gives the focus back when
    // it lets the keys go.
    switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
        return;
    default:
        emit Exited();
    }
}

void TVLMemoBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (QWidget* surface = parentWidget(); surface != nullptr && hasFocus())
        surface->setFocus(Qt::OtherFocusReason);
    // The focus loss has ended the editing already unless the window is inactive.
    emit Exited();
}

TVLInPlaceEdit::~TVLInPlaceEdit() {
    delete editor_.data();
}

void TVLInPlaceEdit::Open(QWidget* parent, const QFont& font, const QString& text, bool selectAll,
                          const QRect& rect, Hooks hooks) {
    Close();
    auto* editor = new TVLMemoBox(parent);
    editor_ = editor;
    editor->hide();
    editor->setFont(font);
    editor->SetText(text);
    if (selectAll) editor->selectAll();
    Place(rect);
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor,
                     [editor, changed = std::move(hooks.Changed)] {
                         if (changed) changed(editor->Text());
                     });
    QObject::connect(editor, &TVLMemoBox::Exited, editor, [exited = std::move(hooks.Exited)] {
        if (exited) exited();
    });
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

void TVLInPlaceEdit::Place(const QRect& rect) {
    if (editor_) editor_->setGeometry(rect);
}

void TVLInPlaceEdit::Close() {
    if (!editor_) return;
    TVLMemoBox* editor = editor_.data();
    editor_.clear();
    // Nothing more reaches the object, not even the focus loss that hiding causes.
    editor->blockSignals(true);
    editor->hide();
    editor->deleteLater();
}
