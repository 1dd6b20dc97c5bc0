#include "files/groupmap.h"

#include <limits>
#include <unordered_map>

namespace files {
namespace {

constexpr std::size_t kNoIndex = std::numeric_limits<std::size_t>::max();

} // namespace

std::vector<TLoadedGroup> MapStreamGroups(TObjectStream& stream, int& counter) {
    // New ids count on from counter in the order the objects, then the records name stored ids, so
    // a new id less the base is a dense index (0 for no group) into the tables below.
    const int base = counter;
    std::size_t pairCount = 0;
    for (const TGroupRecord& record : stream.Groups) pairCount += record.size();
    std::unordered_map<std::int32_t, int> newIds;
    newIds.reserve(stream.Objects.size() + pairCount);
    auto map = [&](std::int32_t stored) {
        if (stored == 0) return 0;
        auto [it, added] = newIds.try_emplace(stored, 0);
        if (added) it->second = ++counter;
        return it->second;
    };
    for (const std::unique_ptr<TVLGraphic>& object : stream.Objects) object->GroupId = map(object->GroupId);
    std::vector<TLoadedGroup> groups;
    groups.reserve(pairCount);
    for (const TGroupRecord& record : stream.Groups) {
        for (const TStreamGroup& pair : record) {
            TLoadedGroup group;
            group.GroupId = map(pair.GroupId);
            group.ParentId = map(pair.ParentId);
            groups.push_back(std::move(group));
        }
    }
    const auto slot = [base](int id) { return static_cast<std::size_t>(id == 0 ? 0 : id - base); };
    const std::size_t slotCount = static_cast<std::size_t>(counter - base) + 1;

    // The objects of each id, chained in z-order: the first, then each one's next.
    std::vector<std::size_t> firstObject(slotCount, kNoIndex);
    std::vector<std::size_t> nextObject(stream.Objects.size(), kNoIndex);
    for (std::size_t i = stream.Objects.size(); i-- > 0;) {
        const std::size_t s = slot(stream.Objects[i]->GroupId);
        nextObject[i] = firstObject[s];
        firstObject[s] = i;
    }

    // Within a record, the groups of each id, chained in record order.
    std::vector<std::size_t> firstInRecord(slotCount, kNoIndex);
    std::vector<std::size_t> nextInRecord(groups.size(), kNoIndex);
    std::vector<bool> hasRecord(slotCount, false);
    std::size_t first = 0;
    for (const TGroupRecord& record : stream.Groups) {
        const std::size_t end = first + record.size();
        for (std::size_t i = end; i-- > first;) {
            const std::size_t s = slot(groups[i].GroupId);
            nextInRecord[i] = firstInRecord[s];
            firstInRecord[s] = i;
            hasRecord[s] = true;
        }
        for (std::size_t i = first; i < end; ++i)
            for (std::size_t o = firstObject[slot(groups[i].GroupId)]; o != kNoIndex; o = nextObject[o])
                groups[i].Objects.push_back(stream.Objects[o].get());
        // A group holds the groups of its record that name it as parent, in record order.
        for (std::size_t j = first; j < end; ++j)
            for (std::size_t i = firstInRecord[slot(groups[j].ParentId)]; i != kNoIndex; i = nextInRecord[i])
                groups[i].Groups.push_back(j);
        for (std::size_t i = first; i < end; ++i) firstInRecord[slot(groups[i].GroupId)] = kNoIndex;
        first = end;
    }
    for (const std::unique_ptr<TVLGraphic>& object : stream.Objects)
        if (object->GroupId != 0 && !hasRecord[slot(object->GroupId)]) object->GroupId = 0;
    return groups;
}

} // namespace files
