#pragma once
// Plain string rules for web addresses; '/' is the only separator they know.
#include <QString>

// The scheme, the host and one '/' of an address (up to and including the first '/' that is not
// preceded by '/' or ':'); the whole address when there is none; a '/' is appended when missing.
QString ExtractSiteRoot(const QString& url);
// The address up to and including its last '/', with a '/' appended when missing.
QString ExtractURLFolder(const QString& url);
// The text after the last '&', '/', '=' or '\' of the address; the whole address without any.
QString ExtractURLFileName(const QString& url);

namespace setup {

// Where a Location header sent for the address current leads: an "http://" or "https://" address is
// taken as it is; any other text is relative to the folder of current (one leading '/' dropped).
QString RedirectTarget(const QString& current, const QString& location);

} // namespace setup
