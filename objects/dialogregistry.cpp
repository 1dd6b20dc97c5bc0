/*
 * Keeps one opener per object kind in a table indexed by kind, and a chain of watches: each new
 * watch saves the current one and restores it when destroyed. Opening a dialog looks up the
 * opener, runs it, and counts it on the watch current when it began.
 */
#include "objects/dialogregistry.h"

#include "objects/graphic.h"

#include <array>

namespace objects {

namespace {

std::array<TPropertyDialogOpener, kObjectTypeCount>& openers() {
    static std::array<TPropertyDialogOpener, kObjectTypeCount> table;
    return table;
}

TPropertyDialogWatch*& currentWatch() {
    static TPropertyDialogWatch* watch = nullptr;
    return watch;
}

} // namespace

TPropertyDialogWatch::TPropertyDialogWatch() : outer_(currentWatch()) {
    currentWatch() = this;
}

TPropertyDialogWatch::~TPropertyDialogWatch() {
    currentWatch() = outer_;
}

void RegisterPropertyDialog(TObjectType kind, TPropertyDialogOpener opener) {
    // Kinds at or past kObjectTypeCount are ignored.
    if (kind >= kObjectTypeCount) return;
    openers()[kind] = std::move(opener);
}

bool HasPropertyDialog(TObjectType kind) {
    return kind < kObjectTypeCount && static_cast<bool>(openers()[kind]);
}

bool OpenPropertyDialog(TVLGraphic& object) {
    if (!HasPropertyDialog(object.ObjectType())) return false;
    // A copy, so an opener that registers another one while it runs stays alive.
    const TPropertyDialogOpener opener = openers()[object.ObjectType()];
    // Taken before the opener runs, so a watch that lives only inside the dialog does not receive
    // this dialog's count.
    TPropertyDialogWatch* watch = currentWatch();
    const bool confirmed = opener(object);
    if (watch != nullptr) {
        ++watch->Opened;
        if (confirmed) ++watch->Confirmed;
    }
    return confirmed;
}

} // namespace objects
