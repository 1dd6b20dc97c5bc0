/*
 * Records, by position in an object list, which images carry the calendar clip-art flag, and sets
 * the flag again on the objects at those positions. The marks are meaningful only while both lists
 * hold the same objects in the same order.
 */
#include "files/calendarmarks.h"

#include "objects/image.h"

namespace files {
namespace {

void Mark(TVLGraphic* object) {
    if (auto* image = dynamic_cast<TVLImage*>(object)) image->IsCalendarClipArt = true;
}

} // namespace

TCalendarMarks CalendarMarksOf(const std::vector<const TVLGraphic*>& objects) {
    TCalendarMarks marks;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        const auto* image = dynamic_cast<const TVLImage*>(objects[n]);
        // n counts every object, images or not, so each mark is the object's place in the whole
        // list.
        if (image && image->IsCalendarClipArt) marks.push_back(static_cast<std::int32_t>(n));
    }
    return marks;
}

void ApplyCalendarMarks(const TCalendarMarks& marks, const std::vector<TVLGraphic*>& objects) {
    // Marks outside the list are skipped, and Mark ignores any object that is not an image.
    for (const std::int32_t n : marks)
        if (n >= 0 && static_cast<std::size_t>(n) < objects.size())
            Mark(objects[static_cast<std::size_t>(n)]);
}

void ApplyCalendarMarks(const TCalendarMarks& marks,
                        const std::vector<std::unique_ptr<TVLGraphic>>& objects) {
    for (const std::int32_t n : marks)
        if (n >= 0 && static_cast<std::size_t>(n) < objects.size())
            Mark(objects[static_cast<std::size_t>(n)].get());
}

} // namespace files
