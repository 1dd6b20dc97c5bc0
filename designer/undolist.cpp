/*
 * Maps designer objects to numeric undo ids in both directions and keeps the bounded step list.
 * Bind and Forget keep the two maps one-to-one. TUndoSteps drops steps from the oldest end.
 */
#include "designer/undolist.h"

#include <algorithm>

TUndoObjectId TUndoObjectIds::IdOf(TVLGraphic& object) {
    // The placeholder 0 is replaced only when the object is new, so next_ advances once per object
    // and no id is handed out twice.
    auto [it, added] = ids_.try_emplace(&object, 0);
    if (added) {
        it->second = next_++;
        objects_[it->second] = &object;
    }
    return it->second;
}

TVLGraphic* TUndoObjectIds::Find(TUndoObjectId id) const {
    const auto it = objects_.find(id);
    return it != objects_.end() ? it->second : nullptr;
}

void TUndoObjectIds::Bind(TUndoObjectId id, TVLGraphic& object) {
    Forget(object);
    if (TVLGraphic* old = Find(id)) ids_.erase(old);
    ids_[&object] = id;
    objects_[id] = &object;
}

void TUndoObjectIds::Forget(const TVLGraphic& object) {
    const auto it = ids_.find(&object);
    if (it == ids_.end()) return;
    objects_.erase(it->second);
    ids_.erase(it);
}

void TUndoObjectIds::Clear() {
    ids_.clear();
    objects_.clear();
}

int EffectiveUndoLimit(int limit) {
    return std::max(1, limit);
}

void TUndoSteps::Push(TUndoList step, int limit) {
    steps_.push_back(std::move(step));
    Trim(limit);
}

bool TUndoSteps::Trim(int limit) {
    const std::size_t keep = static_cast<std::size_t>(EffectiveUndoLimit(limit));
    if (steps_.size() <= keep) return false;
    // With 5 steps and a limit of 3, the first 2, which are the oldest, are erased.
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(steps_.size() - keep));
    return true;
}

std::optional<TUndoList> TUndoSteps::PopNewest() {
    if (steps_.empty()) return std::nullopt;
    TUndoList step = std::move(steps_.back());
    steps_.pop_back();
    return step;
}
