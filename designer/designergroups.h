#pragma once
// Groups of label objects. A group's members are objects or nested groups; an object's GroupId
// is the id of the group it directly belongs to, a nested group's ParentId that of the group
// holding it. TGroups owns every group of the design, nested ones included, in the order they
// were added, so an outer group always comes after the groups it contains.
#include "designer/designeritem.h"
#include "objects/pxrect.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TGroupInfo {
public:
    std::vector<TDesignItem> Members;
    int GroupId = 0;  // 1 and up, from the designer's id counter
    int ParentId = 0; // the group containing this one, 0 when none

    // Appends the item and points its GroupId (object) or ParentId (group) at this group.
    void AddMember(TDesignItem item);
    // Every object of the group, members walked from the last to the first, nested groups
    // expanded in the same way.
    void GetObjects(std::vector<TVLGraphic*>& list) const;
    // Every nested group, each group's own nested groups before itself, members last to first.
    void GetSubGroups(std::vector<TGroupInfo*>& list) const;
    bool Contains(const TVLGraphic* object) const;
    // How many groups deep it nests: 1 for a group that holds no group.
    int Depth() const;
    // The union of the objects' pixel rectangles; all 0 for a group without objects.
    TObjectRect GetBounds() const;
};

class TGroups {
public:
    TGroupInfo* Add(std::unique_ptr<TGroupInfo> group);
    // Puts the group at index of the list (clamped to its ends).
    TGroupInfo* Insert(int index, std::unique_ptr<TGroupInfo> group);
    // Insert for groups sorted by index, in one pass: each lands where Insert one after another
    // would put it. The groups, in the order given.
    std::vector<TGroupInfo*> InsertAll(std::vector<std::pair<int, std::unique_ptr<TGroupInfo>>> groups);
    int IndexOf(const TGroupInfo* group) const;
    int Count() const { return static_cast<int>(groups_.size()); }
    TGroupInfo* GetItem(int index) const;
    bool Holds(const TGroupInfo* group) const;
    // Takes the group out of the list and hands it back; nothing when it is not in the list.
    std::unique_ptr<TGroupInfo> Remove(TGroupInfo* group);
    void Clear() { groups_.clear(); }
    // The outermost group that contains the object, or null.
    TGroupInfo* GetTopGroup(const TVLGraphic* object) const;
    // Frees the group and every group nested in it and returns the objects that belonged to it,
    // which the caller (who owns them) frees.
    std::vector<TVLGraphic*> DeleteGroup(TGroupInfo* group);
    // DeleteGroup for many groups in one pass over the list; groups not in it are passed over.
    std::vector<TVLGraphic*> DeleteGroups(const std::vector<TGroupInfo*>& groups);
    // Frees the group's information and hands back its members. They leave the group (GroupId
    // and ParentId 0), or, for a group nested in another, become members of that one.
    std::vector<TDesignItem> Ungroup(TGroupInfo* group);
    // The object is going away: it leaves every group, and groups left without members are
    // freed (and leave their parents). Returns the groups freed, so the caller can forget them.
    std::vector<const TGroupInfo*> ForgetObject(const TVLGraphic* object);
    // ForgetObject for many objects at once.
    std::vector<const TGroupInfo*> ForgetObjects(const std::unordered_set<const TVLGraphic*>& objects);
    // The outermost group of every grouped object, found in one walk of the groups.
    std::unordered_map<const TVLGraphic*, TGroupInfo*> TopGroups() const;

private:
    std::vector<std::unique_ptr<TGroupInfo>> groups_;
};
