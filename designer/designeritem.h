#pragma once
// One entry of the designer's selection, or one member of a group: a label object or a group.
class TVLGraphic;
class TGroupInfo;

struct TDesignItem {
    TVLGraphic* Object = nullptr;
    TGroupInfo* Group = nullptr;

    static TDesignItem Of(TVLGraphic* object) { return {object, nullptr}; }
    static TDesignItem Of(TGroupInfo* group) { return {nullptr, group}; }
    bool IsGroup() const { return Group != nullptr; }
    bool IsEmpty() const { return Object == nullptr && Group == nullptr; }
    // One key for both kinds, for sets of selected items.
    const void* Key() const {
        return Group != nullptr ? static_cast<const void*>(Group) : static_cast<const void*>(Object);
    }
    bool operator==(const TDesignItem&) const = default;
};
