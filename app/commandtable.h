#pragma once
// The main window's commands as one table: one row per command with its name, caption, shortcut,
// toolbar picture, handler, the menus, toolbar and pop-ups it appears in, and its cells of the
// command states. The window builds its actions, menus, toolbar and pop-ups from it; a shortcut
// belongs to the command's one action, so key and menu item can never disagree.
#include "app/commandstates.h"

#include <QKeyCombination>
#include <functional>
#include <vector>

namespace app {

class TfrmMain;

// Where a command appears. A row that opens a place is a submenu holding that place's commands.
enum class TPlace : unsigned {
    kNone,
    kMenuBar,
    kFileMenu,
    kRecentMenu, // filled from the recent files
    kEditMenu,
    kViewMenu,
    kInsertMenu,
    kImageMenu,
    kHelpMenu,
    kToolbar,
    kOptionPopup,   // the rulers' corner button
    kRulerUnitMenu, // inside the corner pop-up
    kDesignerPopup, // right click on empty space
    kObjectPopup,   // right click on an object
    // The image menu's sub-menus.
    kImageRotateMenu,
    kImageColorMenu,
    kImageFilter1Menu,
    kImageFilter2Menu,
};
using TPlaces = unsigned;
constexpr TPlaces In(TPlace place) {
    return 1u << static_cast<unsigned>(place);
}

struct TCommandRow {
    const char* Name;
    const char* Caption = ""; // UTF-8, shown as written
    TPlaces Places = 0;
    TPlaces SeparatorBefore = 0; // places where a separator comes before it
    TPlace Opens = TPlace::kNone;
    QKeyCombination Shortcut = QKeyCombination::fromCombined(0);
    const char* Button = nullptr;  // the name of its toolbar button, when that differs from Name
    const char* Hint = nullptr;    // the toolbar button's tip
    const char* Picture = nullptr; // key of section "IMAGE"; the key + "_G" is the grey look
    int StandardIcon = -1;         // a QStyle::StandardPixmap for buttons without a picture key
    std::function<void(TfrmMain&)> Handler = nullptr;
    // The command this item runs and whose enabled and checked state it shows.
    const char* Follows = nullptr;
    bool Checkable = false;
    bool Checked = false;
    bool Hidden = false;
    TStateCells States = {};
};

// In menu order within each place.
const std::vector<TCommandRow>& CommandTable();

} // namespace app
