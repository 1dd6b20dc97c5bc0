#include "files/groupmap.h"

#include <unordered_map>

namespace files {

std::vector<TLoadedGroup> MapStreamGroups(TObjectStream& stream, int& counter) {
    std::unordered_map<std::int32_t, int> newIds;
    auto map = [&](std::int32_t stored) {
        if (stored == 0) return 0;
        auto [it, added] = newIds.try_emplace(stored, 0);
        if (added) it->second = ++counter;
        return it->second;
    };
    // The members of every group id in one pass over the objects, in z-order.
    std::unordered_map<int, std::vector<TVLGraphic*>> objectsOfId;
    for (const std::unique_ptr<TVLGraphic>& object : stream.Objects) {
        object->GroupId = map(object->GroupId);
        objectsOfId[object->GroupId].push_back(object.get());
    }

    std::vector<TLoadedGroup> groups;
    std::unordered_map<int, std::size_t> indexOfId;
    std::unordered_map<int, std::vector<std::size_t>> recordIndicesOfId;
    for (const TGroupRecord& record : stream.Groups) {
        const std::size_t first = groups.size();
        recordIndicesOfId.clear();
        for (const TStreamGroup& pair : record) {
            TLoadedGroup group;
            group.GroupId = map(pair.GroupId);
            group.ParentId = map(pair.ParentId);
            indexOfId[group.GroupId] = groups.size();
            recordIndicesOfId[group.GroupId].push_back(groups.size());
            groups.push_back(std::move(group));
        }
        for (std::size_t i = first; i < groups.size(); ++i) {
            if (const auto members = objectsOfId.find(groups[i].GroupId); members != objectsOfId.end())
                groups[i].Objects = members->second;
        }
        // A group holds the groups of its record that name it as parent, in record order.
        for (std::size_t j = first; j < groups.size(); ++j) {
            if (const auto holders = recordIndicesOfId.find(groups[j].ParentId);
                holders != recordIndicesOfId.end())
                for (const std::size_t i : holders->second) groups[i].Groups.push_back(j);
        }
    }
    for (const std::unique_ptr<TVLGraphic>& object : stream.Objects)
        if (object->GroupId != 0 && !indexOfId.contains(object->GroupId)) object->GroupId = 0;
    return groups;
}

} // namespace files
