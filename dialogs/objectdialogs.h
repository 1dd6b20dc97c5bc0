#pragma once
// The property dialogs of the label objects, handed to the objects' registry at start: the objects
// open them by kind and never link this library.
#include "objects/dialogregistry.h"

#include <vector>

namespace dialogs {

// One property dialog: the kind of object it edits and how it opens.
struct ObjectDialog {
    TObjectType kind;
    objects::TPropertyDialogOpener open;
};

// Every object dialog of this library.
std::vector<ObjectDialog> ObjectDialogs();

// Registers each of ObjectDialogs() for its kind; the program calls it once at start.
void RegisterObjectDialogs();

} // namespace dialogs
