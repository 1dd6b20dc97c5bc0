#pragma once
// The image editor's commands by number (the menu label of command n has the Tag 3000 + n) and
// its accordion menu: section headers and the commands under each.
#include <QString>
#include <functional>
#include <vector>

class TfrmImage;

namespace dialogs {

struct TImageCommand {
    int Number;
    const char* Caption; // UTF-8, as the menu shows it
    std::function<void(TfrmImage&)> Run;
    bool Hidden = false;
};

struct TImageMenuSection {
    int Number;          // the header's own number (it runs nothing)
    const char* Caption; // an arrow header starts with "▶" and folds
    std::vector<int> Commands;
};

// Every command, by number.
const std::vector<TImageCommand>& ImageCommands();
// The command of a number, or null for a header or a number without command.
const TImageCommand* FindImageCommand(int number);
// The menu from top to bottom.
const std::vector<TImageMenuSection>& ImageMenu();

} // namespace dialogs
