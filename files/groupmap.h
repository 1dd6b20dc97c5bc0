#pragma once
// The groups of a stream read onto a designer: stored group ids become new ids from the
// designer's counter, so groups read into a design that already has groups never merge with them,
// and the records become groups with their members.
#include "files/objectstream.h"

#include <cstddef>
#include <vector>

namespace files {

struct TLoadedGroup {
    int GroupId = 0;                  // the new id
    int ParentId = 0;                 // the new id of the group holding this one, 0 when none
    std::vector<TVLGraphic*> Objects; // member objects, in z-order
    std::vector<std::size_t> Groups;  // member groups: indices into the list, each before this one
};

// counter is the last id the designer handed out and counts up. Stored ids are mapped in the
// order the objects, then the group records name them (one stored id, one new id); 0 stays 0.
// An object whose group has no record in the stream is left in no group.
// The groups come in stream order, so every group comes after the groups it holds.
std::vector<TLoadedGroup> MapStreamGroups(TObjectStream& stream, int& counter);

} // namespace files
