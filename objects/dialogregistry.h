#pragma once
// The property dialogs of the label objects, by object kind. The program registers the dialogs at
// start; objects open them through here, so objects and their tests never link dialog code.
#include "objects/objecttype.h"

#include <functional>

class TVLGraphic;

namespace objects {

// Shows the dialog for the object modally: writes the object's values into it, and after OK
// reads them back. True on OK.
using TPropertyDialogOpener = std::function<bool(TVLGraphic& object)>;

// Registers the opener of a kind (the kind an object carries, such as otImage for clip art);
// an empty opener removes the registration.
void RegisterPropertyDialog(TObjectType kind, TPropertyDialogOpener opener);
bool HasPropertyDialog(TObjectType kind);
// Opens the dialog of the object's kind; false when it was cancelled or no dialog is registered.
bool OpenPropertyDialog(TVLGraphic& object);

// Counts the property dialogs opened while it lives and how many of them ended with OK, whatever
// the object's Execute reports; the innermost watch counts.
class TPropertyDialogWatch {
public:
    TPropertyDialogWatch();
    ~TPropertyDialogWatch();
    TPropertyDialogWatch(const TPropertyDialogWatch&) = delete;
    TPropertyDialogWatch& operator=(const TPropertyDialogWatch&) = delete;
    int Opened = 0;
    int Confirmed = 0;

private:
    TPropertyDialogWatch* outer_ = nullptr;
};

} // namespace objects
