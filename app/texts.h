#pragma once
// The language-ini texts of the main window, with texts of its own for a language ini that is
// missing or lacks a number: a question must still say what it asks, and a new design still needs
// a file name.
#include <QString>
#include <cstdint>

namespace app {

// An older design was read up to a record this program does not know; the rest was left out.
inline constexpr int kPartlyReadDesignMessage = 30052;

// GetMsgText(n), or the built-in text of n when the language ini has none.
QString MsgText(int n);
// The text in a box titled "알림", as ShowMsgText shows it.
int ShowMsg(int n, std::uint32_t flags);
// Message n that settings were not written, followed by the file and the cause the settings store
// gave (platform::settingsWriteError), as ShowMsg shows it.
QString SettingsNotWrittenText(int n);
int ShowSettingsNotWritten(int n, std::uint32_t flags);

} // namespace app
