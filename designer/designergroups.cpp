#include "designer/designergroups.h"

#include "objects/graphic.h"

#include <algorithm>
#include <limits>

void TGroupInfo::AddMember(TDesignItem item) {
    if (item.IsEmpty()) return;
    if (item.Object != nullptr) item.Object->GroupId = GroupId;
    if (item.Group != nullptr) item.Group->ParentId = GroupId;
    Members.push_back(item);
}

void TGroupInfo::GetObjects(std::vector<TVLGraphic*>& list) const {
    for (auto it = Members.rbegin(); it != Members.rend(); ++it) {
        if (it->Object != nullptr) list.push_back(it->Object);
        if (it->Group != nullptr) it->Group->GetObjects(list);
    }
}

void TGroupInfo::GetSubGroups(std::vector<TGroupInfo*>& list) const {
    for (auto it = Members.rbegin(); it != Members.rend(); ++it) {
        if (it->Group == nullptr) continue;
        it->Group->GetSubGroups(list);
        list.push_back(it->Group);
    }
}

bool TGroupInfo::Contains(const TVLGraphic* object) const {
    for (const TDesignItem& m : Members) {
        if (m.Object == object) return true;
        if (m.Group != nullptr && m.Group->Contains(object)) return true;
    }
    return false;
}

TObjectRect TGroupInfo::GetBounds() const {
    std::vector<TVLGraphic*> objects;
    GetObjects(objects);
    if (objects.empty()) return {};
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const TVLGraphic* o : objects) {
        const TObjectRect r = o->GetObjectRect();
        left = std::min(left, r.Left);
        top = std::min(top, r.Top);
        right = std::max(right, r.Left + r.Width);
        bottom = std::max(bottom, r.Top + r.Height);
    }
    return {left, top, right - left, bottom - top};
}

TGroupInfo* TGroups::Add(std::unique_ptr<TGroupInfo> group) {
    if (!group) return nullptr;
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

TGroupInfo* TGroups::Insert(int index, std::unique_ptr<TGroupInfo> group) {
    if (!group) return nullptr;
    const auto at = groups_.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(groups_));
    return groups_.insert(at, std::move(group))->get();
}

int TGroups::IndexOf(const TGroupInfo* group) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].get() == group) return static_cast<int>(i);
    return -1;
}

TGroupInfo* TGroups::GetItem(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return groups_[static_cast<std::size_t>(index)].get();
}

bool TGroups::Holds(const TGroupInfo* group) const {
    return std::any_of(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; });
}

std::unique_ptr<TGroupInfo> TGroups::Remove(TGroupInfo* group) {
    auto it =
        std::find_if(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; });
    if (it == groups_.end()) return nullptr;
    std::unique_ptr<TGroupInfo> taken = std::move(*it);
    groups_.erase(it);
    return taken;
}

TGroupInfo* TGroups::GetTopGroup(const TVLGraphic* object) const {
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        if ((*it)->Contains(object)) return it->get();
    return nullptr;
}

std::vector<TVLGraphic*> TGroups::DeleteGroup(TGroupInfo* group) {
    std::vector<TVLGraphic*> objects;
    if (group == nullptr || !Holds(group)) return objects;
    group->GetObjects(objects);
    std::vector<TGroupInfo*> nested;
    group->GetSubGroups(nested);
    nested.push_back(group);
    for (TGroupInfo* g : nested) Remove(g);
    return objects;
}

std::vector<TDesignItem> TGroups::Ungroup(TGroupInfo* group) {
    std::unique_ptr<TGroupInfo> taken = Remove(group);
    if (!taken) return {};
    const std::vector<TDesignItem> members = taken->Members;
    TGroupInfo* parent = nullptr;
    for (const auto& g : groups_) {
        auto it = std::find(g->Members.begin(), g->Members.end(), TDesignItem::Of(group));
        if (it == g->Members.end()) continue;
        g->Members.erase(it);
        parent = g.get();
        break;
    }
    for (const TDesignItem& m : members) {
        if (m.Object != nullptr) m.Object->GroupId = 0;
        if (m.Group != nullptr) m.Group->ParentId = 0;
        if (parent != nullptr) parent->AddMember(m);
    }
    return members;
}

std::vector<const TGroupInfo*> TGroups::ForgetObject(const TVLGraphic* object) {
    std::vector<const TGroupInfo*> freed;
    // Groups are listed inner before outer, so an emptied inner group is gone before its parent
    // is looked at.
    for (std::size_t i = 0; i < groups_.size();) {
        TGroupInfo* g = groups_[i].get();
        std::erase_if(g->Members, [&](const TDesignItem& m) {
            return m.Object == object ||
                   (m.Group != nullptr && std::find(freed.begin(), freed.end(), m.Group) != freed.end());
        });
        if (g->Members.empty()) {
            freed.push_back(g);
            groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
            // A parent listed before its child (groups added out of order) is revisited.
            i = 0;
            continue;
        }
        ++i;
    }
    return freed;
}
