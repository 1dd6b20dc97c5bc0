#pragma once
// The four command states of the main window and what each does to the menus, buttons, pop-up
// items and panels, as one table. A state sets only the items it names; blank cells leave an item
// as it was. Items are found by name in a registry the window fills.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class QAction;
class QWidget;

namespace app {

enum class TCommandState { NoDesign, DesignOpen, ObjectsSelected, ImageSelected };

// 'E' enabled, 'D' disabled, 'V' visible, 'H' hidden, ' ' unchanged; one per state in enum order.
struct TCommandStateRow {
    QStringList Items;
    char Cells[4];
};

const std::vector<TCommandStateRow>& CommandStateTable();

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

// Applies the state's column; names of the table the registry lacks are skipped, and a name that
// ends in "*" stands for every registered name with that prefix.
void ApplyCommandState(const TCommandRegistry& registry, TCommandState state);

} // namespace app
