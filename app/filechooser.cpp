/*
 * Routes the program's file-dialog requests either to Qt's dialogs or to a scripted test double.
 * QtFilterOf turns the pipe-separated name/pattern pairs into Qt's filter string. SaveFile adds
 * the default extension to a bare name after the dialog closes.
 */
#include "app/filechooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace app {

QString QtFilterOf(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps through name/pattern pairs, and a last name without a pattern is dropped. A name
    // already holding '(' is kept as is; "Designs|*.vl" becomes "Designs (*.vl)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        filters << (name.contains(QLatin1Char('(')) ? name
                                                    : name + QStringLiteral(" (") + parts[i + 1] + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString& fileName, const QString& extension) {
    // The name is returned unchanged when there is nothing to add or it already has a suffix. For
    // example, "card.png" with extension "vl" stays "card.png".
    if (fileName.isEmpty() || extension.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
    return fileName + QLatin1Char('.') + extension;
}

QString TQtFileChooser::OpenFile(QWidget* owner, const TFileDialogRequest& request) {
    return QFileDialog::getOpenFileName(owner, request.Title, request.FileName, QtFilterOf(request.Filter));
}

QString TQtFileChooser::SaveFile(QWidget* owner, const TFileDialogRequest& request) {
    QFileDialog dialog(owner, request.Title, request.FileName, QtFilterOf(request.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks itself before it replaces a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.DefaultExtension);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
    // A cancel and an empty selection both give the empty string that stands for cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return WithDefaultExtension(dialog.selectedFiles().first(), request.DefaultExtension);
}

QString TScriptedFileChooser::OpenFile(QWidget*, const TFileDialogRequest& request) {
    Requests.push_back(request);
    // An exhausted script answers as a cancel. kEnter yields the request's own FileName.
    if (Answers.empty()) return {};
    QString answer = Answers.front();
    Answers.pop_front();
    return answer == kEnter ? request.FileName : answer;
}

QString TScriptedFileChooser::SaveFile(QWidget* owner, const TFileDialogRequest& request) {
    return OpenFile(owner, request);
}

} // namespace app
