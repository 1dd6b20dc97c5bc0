#pragma once
// Web and mail addresses the program opens from its texts and settings: only http, https and mailto
// leave the program, so a text or setting naming a file or a program never starts it.
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace app {

// The address to open: a bare mail address (an at sign and no scheme) gets "mailto:"; anything else
// must already be an http, https or mailto address. Nothing for every other text.
std::optional<QUrl> WebAddress(const QString& address);
// A web page's address: http or https only.
std::optional<QUrl> WebPageAddress(const QString& address);
// Opens it in the user's browser or mail program; false when refused or when nothing opened it.
bool OpenWebAddress(const QString& address);
// As OpenWebAddress, for a command the user gave: when nothing opened the address (no browser, or
// not an address the program opens) the user is told so, with the address to open by hand.
bool OpenWebAddressOrSay(QWidget* owner, const QString& address);
QString UnopenedAddressText(const QString& address);
// A search address: the base (which must be a web address) followed by the text, percent-encoded.
std::optional<QUrl> SearchAddress(const QString& base, const QString& text);

// The addresses and the phone number the shell's windows use; settings of the current user, written
// with their defaults when missing, so an installer or the user can point them elsewhere.
struct ShellAddresses {
    QString RemoteHelpPage;  // the remote-support page shown in its window
    QString RemoteAgentPage; // the support agent's download page
    QString LinkAddress;     // the hyperlink label's default address
    QString MakerWebAddress; // printed under a maze
    QString SupportPhone;    // the support centre's number in the remote-support steps
};
ShellAddresses DefaultShellAddresses();
ShellAddresses ReadShellAddresses();

} // namespace app
