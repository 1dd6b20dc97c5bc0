#pragma once
// The file dialogs of the main window behind an interface, so tests answer them.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace app {

struct TFileDialogRequest {
    QString Title;
    QString Filter; // "Name (*.ext)|*.ext|..." as the program writes it
    QString DefaultExtension;
    QString FileName; // the name the dialog starts with
};

class TFileChooser {
public:
    virtual ~TFileChooser() = default;
    // The chosen file, or empty when the dialog was cancelled.
    virtual QString OpenFile(QWidget* owner, const TFileDialogRequest& request) = 0;
    virtual QString SaveFile(QWidget* owner, const TFileDialogRequest& request) = 0;
};

// The Qt file dialogs. A saved name typed without an extension gets the default one.
class TQtFileChooser : public TFileChooser {
public:
    QString OpenFile(QWidget* owner, const TFileDialogRequest& request) override;
    QString SaveFile(QWidget* owner, const TFileDialogRequest& request) override;
};

// Test double: records every request and answers from a script (empty: cancelled; kEnter: the name
// the dialog proposed, as Enter takes it).
class TScriptedFileChooser : public TFileChooser {
public:
    static inline const QString kEnter = QStringLiteral("\n");
    QString OpenFile(QWidget* owner, const TFileDialogRequest& request) override;
    QString SaveFile(QWidget* owner, const TFileDialogRequest& request) override;
    std::vector<TFileDialogRequest> Requests;
    std::deque<QString> Answers;
};

// "A (*.a)|*.a|B (*.b)|*.b" as Qt writes filters: "A (*.a);;B (*.b)".
QString QtFilterOf(const QString& filter);
// The name with the default extension when it has none.
QString WithDefaultExtension(const QString& fileName, const QString& extension);

} // namespace app
