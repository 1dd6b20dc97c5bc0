#include "app/commandstates.h"

#include <QAction>
#include <QWidget>

namespace app {

const std::vector<TCommandStateRow>& CommandStateTable() {
    static const std::vector<TCommandStateRow> table = {
        {{"mmNew", "mmOpen", "mmRecent", "mmOptions", "mmExit", "mmRuler", "mmToolbar", "btnNew", "btnOpen",
          "pnSheetSelect"},
         {'E', 'E', 'E', 'E'}},
        // Save As belongs with the commands of an open design: a design that was just opened can be
        // saved under another name before anything in it is selected.
        {{"mmClose",     "mmSaveAs",  "mmClipOpen", "mmLandscape", "mmSheetChange", "mmPreview",
          "mmPrint",     "mmZoomOut", "mmZoomIn",   "mmZoomReal",  "pmZoomOut",     "pmZoomIn",
          "pmZoomReal",  "insert.*",  "btnPrint",   "btnPreview",  "btnZoomMinus",  "btnZoomPlus",
          "btnZoomReal", "btnZoom",   "palette.*",  "pnLTool",     "pmDraw"},
         {'D', 'E', 'E', 'E'}},
        {{"mmSave", "mmClipSave", "mmUndo", "mmCut", "mmCopy", "mmDelete", "mmSelectAll", "mmProperties",
          "btnSave", "btnCancel", "btnLock"},
         {'D', 'D', 'E', 'E'}},
        {{"mmPaste"}, {'D', 'D', ' ', ' '}},
        {{"image.*"}, {'D', 'D', 'D', 'E'}},
        {{"popup.properties", "popup.cut", "popup.copy", "popup.paste", "popup.delete", "popup.group",
          "popup.ungroup", "popup.arrange", "popup.front", "popup.back", "popup.lock", "align.*",
          "popup.sizeToLabel", "popup.centerToLabel", "popup.clipSave"},
         {'H', 'H', 'V', 'V'}},
        {{"popup.paste", "popup.group", "popup.ungroup", "align.*"}, {' ', ' ', 'D', 'D'}},
        {{"popup.imageEdit", "popup.imageToFile"}, {'H', 'H', 'H', 'V'}},
        {{"popup.stringEdit"}, {'H', 'H', ' ', ' '}},
        {{"popup.clipOpen"}, {'V', 'V', 'V', 'V'}},
        {{"pnArrange"}, {'D', ' ', ' ', 'E'}},
        {{"pnFont"}, {'D', 'D', ' ', 'E'}},
        {{"btnImageEdit"}, {'D', 'D', 'D', ' '}},
    };
    return table;
}

void TCommandRegistry::Add(const QString& name, QAction* action) {
    actions_[name] = action;
}
void TCommandRegistry::Add(const QString& name, QWidget* widget) {
    widgets_[name] = widget;
}

QAction* TCommandRegistry::Action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QWidget* TCommandRegistry::Widget(const QString& name) const {
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

bool TCommandRegistry::Has(const QString& name) const {
    return Action(name) || Widget(name);
}

QStringList TCommandRegistry::Names(const QString& prefix) const {
    QStringList names;
    for (const auto& [name, action] : actions_)
        if (name.startsWith(prefix)) names << name;
    for (const auto& [name, widget] : widgets_)
        if (name.startsWith(prefix)) names << name;
    names.sort();
    return names;
}

bool TCommandRegistry::IsEnabled(const QString& name) const {
    if (QAction* a = Action(name)) return a->isEnabled();
    if (QWidget* w = Widget(name)) return w->isEnabled();
    return false;
}

bool TCommandRegistry::IsVisible(const QString& name) const {
    if (QAction* a = Action(name)) return a->isVisible();
    if (QWidget* w = Widget(name)) return !w->isHidden();
    return false;
}

void ApplyCommandState(const TCommandRegistry& registry, TCommandState state) {
    const int column = static_cast<int>(state);
    for (const TCommandStateRow& row : CommandStateTable()) {
        const char cell = row.Cells[column];
        if (cell == ' ') continue;
        QStringList names;
        for (const QString& item : row.Items)
            names << (item.endsWith(QLatin1Char('*')) ? registry.Names(item.chopped(1)) : QStringList{item});
        for (const QString& name : names) {
            QAction* action = registry.Action(name);
            QWidget* widget = registry.Widget(name);
            if (cell == 'E' || cell == 'D') {
                if (action) action->setEnabled(cell == 'E');
                if (widget) widget->setEnabled(cell == 'E');
            } else {
                if (action) action->setVisible(cell == 'V');
                if (widget) widget->setVisible(cell == 'V');
            }
        }
    }
}

} // namespace app
