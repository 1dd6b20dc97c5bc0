#pragma once
// In-place editing of a text object's text on the design surface: TVLMemoBox is the editor widget
// (a plain-text editor, a child of the designer's canvas), TVLInPlaceEdit one editing session that
// the text object owns.
//
// The object opens a session with its text, placed over itself, and hears of every change the user
// makes and of the editor losing the focus. Closing hides the editor at once and frees it once
// control is back in the event loop, so it may be closed from inside its own notifications.
#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class QFont;

class TVLMemoBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // Money green (RGB 192, 220, 192) behind the text, a plain one-pixel frame, no scroll bars.
    explicit TVLMemoBox(QWidget* parent = nullptr);

    // The text with CR LF line breaks, as the text objects keep it.
    QString Text() const;
    // Shows text (any line breaks); no change is reported.
    void SetText(const QString& text);

signals:
    // The editor lost the focus to another control of the program (not to the menu bar or a menu,
    // nor because another window became active), or the user pressed Escape.
    void Exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // Escape ends the editing as a click elsewhere does: the focus goes back to the surface, which
    // then takes the keys again. The key itself goes no further.
    void keyPressEvent(QKeyEvent* event) override;
};

class TVLInPlaceEdit {
public:
    TVLInPlaceEdit() = default;
    ~TVLInPlaceEdit();
    TVLInPlaceEdit(const TVLInPlaceEdit&) = delete;
    TVLInPlaceEdit& operator=(const TVLInPlaceEdit&) = delete;

    // What the session reports to its object.
    struct Hooks {
        std::function<void(const QString& text)> Changed; // every change by the user (CR LF breaks)
        std::function<void()> Exited;                     // the editor lost the focus
    };

    // Opens the editor on parent (none: a window of its own, as in tests) at rect with the font and
    // text; selectAll selects the whole text, so that typing replaces it. The editor is shown and
    // takes the focus. An open session is closed first.
    void Open(QWidget* parent, const QFont& font, const QString& text, bool selectAll, const QRect& rect,
              Hooks hooks);
    void Place(const QRect& rect);
    // Hides the editor and frees it later; nothing is reported any more.
    void Close();
    bool IsOpen() const { return !editor_.isNull(); }
    TVLMemoBox* Editor() const { return editor_.data(); }

private:
    QPointer<TVLMemoBox> editor_;
};
