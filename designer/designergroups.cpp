/*
 * Keeps the design's groups in one flat owning list and walks nested groups with explicit stacks
 * instead of recursion. TGroupInfo answers questions about one group's tree: its objects, nested
 * groups, containment, depth and bounds. TGroups owns every TGroupInfo, nested ones included, and
 * adds, removes, dissolves and prunes them. A nested group is both a member of its parent and an
 * entry in the list, so DeleteGroup, DeleteGroups and ForgetObjects also remove its nested
 * entries. Objects are only referenced here, never freed; GetTopGroup and TopGroups rely on list
 * order to pick the outermost group.
 */
#include "designer/designergroups.h"

#include "objects/graphic.h"

#include <algorithm>
#include <limits>

// Empty items are dropped; duplicates are not checked.
void TGroupInfo::AddMember(TDesignItem item) {
    if (item.IsEmpty()) return;
    if (item.Object != nullptr) item.Object->GroupId = GroupId;
    if (item.Group != nullptr) item.Group->ParentId = GroupId;
    Members.push_back(item);
}

// Groups nest as deep as a file allows, so they are walked with a stack of their own, never by
// recursion.
void TGroupInfo::GetObjects(std::vector<TVLGraphic*>& list) const {
    // Each entry: a group and how many of its members, counted from the last, are done.
    std::vector<std::pair<const TGroupInfo*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [group, done] = stack.back();
        if (done == group->Members.size()) {
            stack.pop_back();
            continue;
        }
        // Example: for members [A, G, B] with G = [C, D], the list grows as B, D, C, A.
        const TDesignItem& m = group->Members[group->Members.size() - 1 - done++];
        if (m.Object != nullptr) list.push_back(m.Object);
        if (m.Group != nullptr) stack.emplace_back(m.Group, 0);
    }
}

void TGroupInfo::GetSubGroups(std::vector<TGroupInfo*>& list) const {
    struct TFrame {
        TGroupInfo* Group; // null for this group itself, which is not listed
        const std::vector<TDesignItem>* Members;
        std::size_t Done; // members done, counted from the last
    };
    // The root frame has no group pointer, so this group itself is never listed.
    std::vector<TFrame> stack{{nullptr, &Members, 0}};
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (frame.Done == frame.Members->size()) {
            // A group is listed once everything nested in it is.
            TGroupInfo* finished = frame.Group;
            stack.pop_back();
            if (finished != nullptr) list.push_back(finished);
            continue;
        }
        const TDesignItem& m = (*frame.Members)[frame.Members->size() - 1 - frame.Done++];
        if (m.Group != nullptr) stack.push_back({m.Group, &m.Group->Members, 0});
    }
}

// Searches the whole tree depth-first and returns at the first match; the object's GroupId is not
// consulted.
bool TGroupInfo::Contains(const TVLGraphic* object) const {
    std::vector<const TGroupInfo*> stack{this};
    while (!stack.empty()) {
        const TGroupInfo* group = stack.back();
        stack.pop_back();
        for (const TDesignItem& m : group->Members) {
            if (m.Object == object) return true;
            if (m.Group != nullptr) stack.push_back(m.Group);
        }
    }
    return false;
}

// A group holding H, which holds K, gives 3.
int TGroupInfo::Depth() const {
    int deepest = 0;
    std::vector<std::pair<const TGroupInfo*, int>> stack{{this, 1}};
    while (!stack.empty()) {
        const auto [group, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        for (const TDesignItem& m : group->Members)
            if (m.Group != nullptr) stack.emplace_back(m.Group, depth + 1);
    }
    return deepest;
}

TObjectRect TGroupInfo::GetBounds() const {
    std::vector<TVLGraphic*> objects;
    GetObjects(objects);
    // A group that holds only empty groups also yields the all-zero rectangle.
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
    // Right and bottom are exclusive. For example, (10,10,20,5) and (40,0,10,10) give
    // {10,0,40,15}.
    return {left, top, right - left, bottom - top};
}

TGroupInfo* TGroups::Add(std::unique_ptr<TGroupInfo> group) {
    // A null group is rejected, and null is returned.
    if (!group) return nullptr;
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

TGroupInfo* TGroups::Insert(int index, std::unique_ptr<TGroupInfo> group) {
    if (!group) return nullptr;
    // For example, -5 inserts at the front and 99 at the end.
    const auto at = groups_.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(groups_));
    return groups_.insert(at, std::move(group))->get();
}

// Example: the list [X, Y] with (0,P) and (2,Q) becomes [P, X, Q, Y]. Null entries are skipped and
// left out of the result. An index past the end appends the group.
std::vector<TGroupInfo*> TGroups::InsertAll(std::vector<std::pair<int, std::unique_ptr<TGroupInfo>>> groups) {
    std::vector<TGroupInfo*> inserted;
    inserted.reserve(groups.size());
    std::vector<std::unique_ptr<TGroupInfo>> merged;
    merged.reserve(groups_.size() + groups.size());
    std::size_t next = 0;
    for (auto& [index, group] : groups) {
        if (!group) continue;
        while (next < groups_.size() && std::ssize(merged) < index)
            merged.push_back(std::move(groups_[next++]));
        inserted.push_back(group.get());
        merged.push_back(std::move(group));
    }
    for (; next < groups_.size(); ++next) merged.push_back(std::move(groups_[next]));
    groups_ = std::move(merged);
    return inserted;
}

// Linear search; returns -1 when the group is not in the list.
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

// Only the list entry goes. The parent's Members and the members' GroupId and ParentId still refer
// to the group.
std::unique_ptr<TGroupInfo> TGroups::Remove(TGroupInfo* group) {
    auto it =
        std::find_if(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; });
    if (it == groups_.end()) return nullptr;
    std::unique_ptr<TGroupInfo> taken = std::move(*it);
    groups_.erase(it);
    return taken;
}

// Walks from the back because an outer group is listed after the groups it contains, so the first
// match found there is the outermost.
TGroupInfo* TGroups::GetTopGroup(const TVLGraphic* object) const {
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        if ((*it)->Contains(object)) return it->get();
    return nullptr;
}

// The objects are collected before any group is destroyed. Nested groups are removed first and the
// group itself last. Objects' GroupId values are left unchanged.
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

// Example: P holds G, which holds A. After Ungroup(G), P holds A and A's GroupId is P's id.
// Members are appended at the end of P's Members, not at G's former place.
std::vector<TDesignItem> TGroups::Ungroup(TGroupInfo* group) {
    std::unique_ptr<TGroupInfo> taken = Remove(group);
    if (!taken) return {};
    const std::vector<TDesignItem> members = taken->Members;
    TGroupInfo* parent = nullptr;
    for (const auto& g : groups_) {
        // Compares by address only; G has already been taken out of the list, so it cannot match
        // itself.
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

// The held set makes each membership check O(1) instead of a search of the list.
std::vector<TVLGraphic*> TGroups::DeleteGroups(const std::vector<TGroupInfo*>& groups) {
    std::vector<TVLGraphic*> objects;
    std::unordered_set<const TGroupInfo*> held;
    held.reserve(groups_.size());
    for (const auto& g : groups_) held.insert(g.get());
    std::unordered_set<const TGroupInfo*> leaving;
    std::vector<TGroupInfo*> nested;
    for (TGroupInfo* group : groups) {
        // A group already marked as leaving, because it is nested in one handled earlier, is
        // skipped.
        if (!held.contains(group) || leaving.contains(group)) continue;
        group->GetObjects(objects);
        nested.clear();
        group->GetSubGroups(nested);
        leaving.insert(nested.begin(), nested.end());
        leaving.insert(group);
    }
    std::erase_if(groups_, [&leaving](const auto& g) { return leaving.contains(g.get()); });
    return objects;
}

std::vector<const TGroupInfo*> TGroups::ForgetObject(const TVLGraphic* object) {
    return ForgetObjects({object});
}

std::vector<const TGroupInfo*> TGroups::ForgetObjects(const std::unordered_set<const TVLGraphic*>& objects) {
    std::vector<const TGroupInfo*> freed;
    std::unordered_set<const TGroupInfo*> gone;
    // Groups are listed inner before outer, so an emptied inner group is gone before its parent is
    // looked at; a parent listed before its child (groups added out of order) takes another pass.
    for (bool again = true; again;) {
        again = false;
        // Erasing leaves i in place, so the entry that slides into slot i is checked next.
        for (std::size_t i = 0; i < groups_.size();) {
            TGroupInfo* g = groups_[i].get();
            std::erase_if(g->Members, [&](const TDesignItem& m) {
                return (m.Object != nullptr && objects.contains(m.Object)) ||
                       (m.Group != nullptr && gone.contains(m.Group));
            });
            if (g->Members.empty()) {
                freed.push_back(g);
                gone.insert(g);
                groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                continue;
            }
            ++i;
        }
        // Only a group freed after its parent was passed needs the parent looked at again.
        if (again)
            again = std::any_of(groups_.begin(), groups_.end(), [&](const auto& g) {
                return std::any_of(g->Members.begin(), g->Members.end(), [&](const TDesignItem& m) {
                    return m.Group != nullptr && gone.contains(m.Group);
                });
            });
    }
    return freed;
}

// Groups that are members of another group are skipped, so only root groups are expanded.
std::unordered_map<const TVLGraphic*, TGroupInfo*> TGroups::TopGroups() const {
    std::unordered_set<const TGroupInfo*> nested;
    for (const auto& g : groups_)
        for (const TDesignItem& m : g->Members)
            if (m.Group != nullptr) nested.insert(m.Group);
    std::unordered_map<const TVLGraphic*, TGroupInfo*> top;
    std::vector<TVLGraphic*> objects;
    // As GetTopGroup: where groups disagree, the one listed last holds the object.
    for (const auto& g : groups_) {
        if (nested.contains(g.get())) continue;
        objects.clear();
        g->GetObjects(objects);
        // A later root overwrites an earlier one for an object held by both.
        for (const TVLGraphic* o : objects) top[o] = g.get();
    }
    return top;
}
