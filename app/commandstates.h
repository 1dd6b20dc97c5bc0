#pragma once
// The four command states of the main window and what each does to the commands, pop-up items and
// panels. A state sets only the items it names; blank cells leave an item as it was. The commands'
// cells are a column of the command table; the panels, which are no commands, have a small table
// of their own. Items are found by name in a registry the window fills.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class QAction;
class QWidget;

namespace app {

enum class TCommandState { kNoDesign, kDesignOpen, kObjectsSelected, kImageSelected };

// What a '?' cell asks of the design: the command works exactly when it holds.
enum class TEnableRule { kNone, kUndoSteps, kClipboard, kObjects, kModified, kHelpFile };

// The design as the enable rules see it.
struct TCommandFacts {
    bool UndoSteps = false; // the undo list holds a step
    bool Clipboard = false; // something was copied or cut
    bool Objects = false;   // the surface holds an object
    bool Modified = false;
    bool HelpFile = false; // the help file is installed
    bool Holds(TEnableRule rule) const;
};

// One cell per state in enum order. Enabled: 'E', 'D', '?' (by Rule) or ' ' (unchanged); Visible:
// 'V', 'H' or ' '.
struct TStateCells {
    const char* Enabled = "    ";
    const char* Visible = "    ";
    TEnableRule Rule = TEnableRule::kNone;
};

struct TPanelStateRow {
    QStringList Items; // a name that ends in "*" stands for every registered name with that prefix
    TStateCells Cells;
};
const std::vector<TPanelStateRow>& PanelStateTable();

// Menu actions and widgets by name.
class TCommandRegistry {
public:
    void Add(const QString& name, QAction* action);
    void Add(const QString& name, QWidget* widget);
    QAction* Action(const QString& name) const;
    QWidget* Widget(const QString& name) const;
    bool Has(const QString& name) const;
    // Names of a prefix: "palette." gives every palette button.
    QStringList Names(const QString& prefix = QString()) const;
    bool IsEnabled(const QString& name) const;
    bool IsVisible(const QString& name) const;

private:
    std::map<QString, QAction*> actions_;
    std::map<QString, QWidget*> widgets_;
};

// Applies the state's column of the command table and of the panel table; names the registry lacks
// are skipped.
void ApplyCommandState(const TCommandRegistry& registry, TCommandState state,
                       const TCommandFacts& facts = {});
// Applies only the '?' cells of the state's column: what changes while the state stays.
void ApplyEnableRules(const TCommandRegistry& registry, TCommandState state, const TCommandFacts& facts);

} // namespace app
