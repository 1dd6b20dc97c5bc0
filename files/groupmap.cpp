#include "files/groupmap.h"

#include <map>

namespace files {

std::vector<TLoadedGroup> MapStreamGroups(TObjectStream& stream, int& counter) {
    std::map<std::int32_t, int> newIds;
    auto map = [&](std::int32_t stored) {
        if (stored == 0) return 0;
        auto [it, added] = newIds.try_emplace(stored, 0);
        if (added) it->second = ++counter;
        return it->second;
    };
    for (const std::unique_ptr<TVLGraphic>& object : stream.Objects) object->GroupId = map(object->GroupId);

    std::vector<TLoadedGroup> groups;
    std::map<int, std::size_t> indexOfId;
    for (const TGroupRecord& record : stream.Groups) {
        const std::size_t first = groups.size();
        for (const TStreamGroup& pair : record) {
            TLoadedGroup group;
            group.GroupId = map(pair.GroupId);
            group.ParentId = map(pair.ParentId);
            indexOfId[group.GroupId] = groups.size();
            groups.push_back(std::move(group));
        }
        for (std::size_t i = first; i < groups.size(); ++i) {
            for (const std::unique_ptr<TVLGraphic>& object : stream.Objects)
                if (object->GroupId == groups[i].GroupId) groups[i].Objects.push_back(object.get());
            for (std::size_t j = first; j < groups.size(); ++j)
                if (groups[j].ParentId == groups[i].GroupId) groups[i].Groups.push_back(j);
        }
    }
    for (const std::unique_ptr<TVLGraphic>& object : stream.Objects)
        if (object->GroupId != 0 && !indexOfId.contains(object->GroupId)) object->GroupId = 0;
    return groups;
}

} // namespace files
