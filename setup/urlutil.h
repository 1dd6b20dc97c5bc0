#pragma once
// Plain string rules for web addresses; '/' is the only separator they know.
#include <QString>
#include <optional>

// The scheme, the host and one '/' of an address (up to and including the first '/' that is not
// preceded by '/' or ':'); the whole address when there is none; a '/' is appended when missing.
QString ExtractSiteRoot(const QString& url);
// The address up to and including its last '/', with a '/' appended when missing.
QString ExtractURLFolder(const QString& url);
// The text after the last '&', '/', '=' or '\' of the address; the whole address without any.
QString ExtractURLFileName(const QString& url);

namespace setup {

// Where a Location header sent for the address current leads: an absolute http or https address as
// it is; "//host/..." with the scheme of current; "/x" below the server's root (the scheme, host and
// port of current); any other text beside current, in its folder. A Location of any other scheme
// (file, ftp, ...) leads nowhere: nullopt, with that scheme in refusedScheme.
std::optional<QString> RedirectTarget(const QString& current, const QString& location,
                                      QString* refusedScheme = nullptr);

} // namespace setup
