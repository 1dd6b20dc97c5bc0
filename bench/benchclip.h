#pragma once
// A clip of many grouped objects, as the benchmarks and the dump measurement read it: rectangles,
// ellipses, lines and gradient rectangles, ten to a group, ten groups nested in an outer group
// (one group record per outer group), or every object alone in a group nested in the last one (one
// record of them all).
#include "files/objectstream.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/line.h"
#include "objects/rect.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace bench {

inline constexpr int kClipObjects = 200000;
inline constexpr int kObjectsPerGroup = 10;
inline constexpr int kGroupsPerOuter = 10;

enum class TGrouping { kNested, kOneWideRecord };

inline std::unique_ptr<TVLGraphic> MakeObject(int i) {
    std::unique_ptr<TVLGraphic> object;
    switch (i % 4) {
    case 0:
        object = std::make_unique<TVLRect>(nullptr);
        break;
    case 1:
        object = std::make_unique<TVLEllipse>(nullptr);
        break;
    case 2:
        object = std::make_unique<TVLLine>(nullptr);
        break;
    default:
        object = std::make_unique<TVLGradRect>(nullptr);
        break;
    }
    object->SetObjectBounds(1 + i % 70, 1 + i % 50, 4, 3);
    return object;
}

inline QByteArray GroupedClip(int count, TGrouping grouping) {
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    files::TStreamContent content;
    for (int i = 0; i < count; ++i) {
        objects.push_back(MakeObject(i));
        objects.back()->GroupId = grouping == TGrouping::kNested ? 1 + i / kObjectsPerGroup : 1 + i;
        content.Objects.push_back(objects.back().get());
    }
    if (grouping == TGrouping::kOneWideRecord) {
        files::TGroupRecord record;
        for (int id = 1; id < count; ++id) record.push_back({id, count});
        record.push_back({count, 0});
        content.Groups.push_back(std::move(record));
    } else {
        // Outer groups take ids after the inner ones.
        const int inner = (count + kObjectsPerGroup - 1) / kObjectsPerGroup;
        for (int first = 1; first <= inner; first += kGroupsPerOuter) {
            const int outer = inner + 1 + first / kGroupsPerOuter;
            files::TGroupRecord record;
            for (int id = first; id < first + kGroupsPerOuter && id <= inner; ++id)
                record.push_back({id, outer});
            record.push_back({outer, 0});
            content.Groups.push_back(std::move(record));
        }
    }
    return files::ObjectStreamBytes(content, {});
}

} // namespace bench
