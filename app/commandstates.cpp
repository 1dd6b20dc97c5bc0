/*
 * Applies a command state to the menu actions and widgets the window registered by name. Each row
 * of the command table and of the panel table holds four-character cell strings. The state's enum
 * value picks one character, which enables, disables, shows, hides or leaves the item as it was.
 * TCommandFacts decides the '?' cells, and ApplyEnableRules reruns only those, so facts can change
 * without touching visibility. Rows with Follows copy their target's enabled state only after
 * every cell has been applied.
 */
#include "app/commandstates.h"

#include "app/commandtable.h"

#include <QAction>
#include <QWidget>

namespace app {

// kNone, or any value outside the enum, gives false, so a '?' cell without a rule disables its
// item.
bool TCommandFacts::Holds(TEnableRule rule) const {
    switch (rule) {
    case TEnableRule::kUndoSteps:
        return UndoSteps;
    case TEnableRule::kClipboard:
        return Clipboard;
    case TEnableRule::kObjects:
        return Objects;
    case TEnableRule::kModified:
        return Modified;
    case TEnableRule::kHelpFile:
        return HelpFile;
    case TEnableRule::kNone:
        break;
    }
    return false;
}

// Cells are read by position in enum order. For example, "D  E" disables pnArrange with no design,
// leaves it unchanged while a design is open or objects are selected, and enables it when an image
// is selected.
const std::vector<TPanelStateRow>& PanelStateTable() {
    static const std::vector<TPanelStateRow> table = {
        {{"pnSheetSelect"}, {"EEEE"}},
        {{"palette.*", "pnLTool"}, {"DEEE"}},
        {{"pnArrange"}, {"D  E"}},
        {{"pnFont"}, {"DD E"}},
    };
    return table;
}

void TCommandRegistry::Add(const QString& name, QAction* action) {
    // Adding the same name again replaces the earlier entry. An action and a widget may share a
    // name, and then both are set.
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

// An empty prefix lists every name. A name held in both maps appears twice after sorting.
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
    // When a name has both an action and a widget, the action's state is reported.
    if (QAction* a = Action(name)) return a->isEnabled();
    if (QWidget* w = Widget(name)) return w->isEnabled();
    return false;
}

bool TCommandRegistry::IsVisible(const QString& name) const {
    if (QAction* a = Action(name)) return a->isVisible();
    // Uses !isHidden rather than isVisible, so a widget that was shown but sits in a hidden parent
    // still counts as visible.
    if (QWidget* w = Widget(name)) return !w->isHidden();
    return false;
}

namespace {

void applyCells(const TCommandRegistry& registry, const QStringList& items, const TStateCells& cells,
                int column, const TCommandFacts& facts, bool rulesOnly) {
    // column is an enum value from 0 to 3, and every cell string in the shown tables has four
    // characters, so the index stays inside them.
    const char enabled = cells.Enabled[column];
    const char visible = cells.Visible[column];
    // In rules-only mode, a cell other than '?' leaves the item wholly alone, visibility included.
    if (rulesOnly && enabled != '?') return;
    QStringList names;
    for (const QString& item : items)
        names << (item.endsWith(QLatin1Char('*')) ? registry.Names(item.chopped(1)) : QStringList{item});
    for (const QString& name : names) {
        QAction* action = registry.Action(name);
        QWidget* widget = registry.Widget(name);
        if (enabled != ' ') {
            const bool on = enabled == '?' ? facts.Holds(cells.Rule) : enabled == 'E';
            if (action) action->setEnabled(on);
            if (widget) widget->setEnabled(on);
        }
        if (visible != ' ' && !rulesOnly) {
            // Any non-blank character other than 'V' hides the item.
            if (action) action->setVisible(visible == 'V');
            if (widget) widget->setVisible(visible == 'V');
        }
    }
}

void applyColumn(const TCommandRegistry& registry, TCommandState state, const TCommandFacts& facts,
                 bool rulesOnly) {
    const int column = static_cast<int>(state);
    for (const TCommandRow& row : CommandTable())
        applyCells(registry, {QString::fromLatin1(row.Name)}, row.States, column, facts, rulesOnly);
    for (const TPanelStateRow& row : PanelStateTable())
        applyCells(registry, row.Items, row.Cells, column, facts, rulesOnly);
    // Items that follow a command take its state, whatever they showed before.
    for (const TCommandRow& row : CommandTable()) {
        if (!row.Follows) continue;
        QAction* item = registry.Action(QString::fromLatin1(row.Name));
        QAction* target = registry.Action(QString::fromLatin1(row.Follows));
        // A follower whose target is missing keeps what its own cells gave it. This pass also runs
        // in rules-only mode, so followers track '?' changes.
        if (item && target) item->setEnabled(target->isEnabled());
    }
}

} // namespace

void ApplyCommandState(const TCommandRegistry& registry, TCommandState state, const TCommandFacts& facts) {
    applyColumn(registry, state, facts, false);
}

void ApplyEnableRules(const TCommandRegistry& registry, TCommandState state, const TCommandFacts& facts) {
    applyColumn(registry, state, facts, true);
}

} // namespace app
