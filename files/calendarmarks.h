#pragma once
// Which objects of an object stream are calendar clip art, by their place in it: the one thing of
// an object the current layout does not store. A stream of an older layout that held the flag is
// written again in the current one; the marks kept beside it (files/sessionstream.h) give the flag
// back to its objects whenever they are read again in the session. Files written out never hold them.
#include <cstdint>
#include <vector>

namespace files {

using TCalendarMarks = std::vector<std::int32_t>;

} // namespace files
