/*
 * Records where each visible button of a top-level window lies, for scripts that click buttons. An
 * application-wide event filter watches Show and Resize events of windows. It queues a write for
 * after each event is handled, and the write appends one tab-separated line per button to the
 * named file. The writer works only while the returned pointer lives: destroying it removes the
 * filter, and the QPointer turns a queued write for a window destroyed meanwhile into nothing.
 */
#include "app/buttongeometry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {

class TButtonGeometryWriter : public QObject {
public:
    TButtonGeometryWriter(QApplication& application, const QString& file) : file_(file) {
        application.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returns false on every path, so the window always receives the event as well.
        if (event->type() != QEvent::Show && event->type() != QEvent::Resize) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        // Child widgets pass through the filter too, but only top-level windows get lines.
        if (!window || !window->isWindow()) return false;
        // Written once the event has been handled, when the layouts have placed the buttons.
        QMetaObject::invokeMethod(
            this, [this, window = QPointer<QWidget>(window)] { write(window); }, Qt::QueuedConnection);
        return false;
    }

private:
    void write(QWidget* window) const {
        // Skips a window that was hidden again, or destroyed (null pointer), before the queued
        // call ran.
        if (!window || !window->isVisible()) return;
        const QString head =
            QStringLiteral("%1\t%2x%3\t").arg(window->winId()).arg(window->width()).arg(window->height());
        QString lines;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // findChildren also finds buttons in child windows parented here, such as dialogs.
            // Those are left to their own window's lines.
            if (!button->isVisible() || button->window() != window) continue;
            QString text = button->text();
            // Strips the mnemonic marks. Each "&&" is parked on \x01, every lone '&' is removed,
            // and the parked ones come back as '&'. For example, "Save && &Quit" becomes "Save &
            // Quit".
            text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
            // A tab or newline inside the text would split a field or a line.
            text.replace(u'\t', u' ').replace(u'\n', u' ');
            const QPoint at = button->mapTo(window, QPoint(0, 0));
            lines += head + button->objectName() + u'\t' + text +
                     QStringLiteral("\t%1 %2 %3 %4\n")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(button->width())
                         .arg(button->height());
        }
        if (lines.isEmpty()) return;
        // One write a window, so a reader never sees half of one.
        QFile out(file_);
        // A file that cannot be opened is skipped without any message.
        if (out.open(QIODevice::WriteOnly | QIODevice::Append)) out.write(lines.toUtf8());
    }

    QString file_;
};

} // namespace

std::unique_ptr<QObject> WriteButtonGeometry(QApplication& application, const QString& file) {
    return std::make_unique<TButtonGeometryWriter>(application, file);
}

std::unique_ptr<QObject> WriteButtonGeometryWhenAsked(QApplication& application) {
    const QString file = qEnvironmentVariable(kButtonGeometryVariable);
    if (file.isEmpty()) return nullptr;
    return WriteButtonGeometry(application, file);
}

} // namespace app
