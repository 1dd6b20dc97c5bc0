#pragma once
// Which objects of an object stream are calendar clip art, by their place in it: the one thing of
// an object the current layout does not store. A stream of an older layout that held the flag is
// written again in the current one; the marks kept beside it give the flag back to its objects
// whenever they are read again in the session. Files written out never hold them.
#include <cstdint>
#include <memory>
#include <vector>

class TVLGraphic;

namespace files {

using TCalendarMarks = std::vector<std::int32_t>;

// The places of the calendar clip-art images among these objects, in the order given (the order a
// stream of them holds).
TCalendarMarks CalendarMarksOf(const std::vector<const TVLGraphic*>& objects);

// Marks the images at these places, among objects read from the stream in its order, as calendar
// clip art; a place that is no image, or lies past the end, is passed over.
void ApplyCalendarMarks(const TCalendarMarks& marks, const std::vector<TVLGraphic*>& objects);
void ApplyCalendarMarks(const TCalendarMarks& marks, const std::vector<std::unique_ptr<TVLGraphic>>& objects);

} // namespace files
