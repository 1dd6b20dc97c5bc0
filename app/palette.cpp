/*
 * Maps palette Tags to the left-panel page they show and to the object kind they draw, and maps
 * kinds back to Tags. It also picks the clip-art tool's message. The visible buttons and the
 * hidden tools are both searched by Tag.
 */
#include "app/palette.h"

namespace app {

int PageOfTool(int tag) {
    switch (tag) {
    case 31:
    case 40:
    case 41:
    case 42:
    case 44:
    case 45:
    case 72:
    case 73:
    case 74:
    case 78:
    case 79:
    case 174:
        return kArrangePage;
    case 37:
    case 38:
    case 43:
    case 46:
    case 47:
    case 76:
    case 159:
        return kFontPage;
    default:
        return -1;
    }
}

TObjectType KindOfTool(int tag) {
    for (const TPaletteTool& t : kPaletteTools)
        if (t.Tag == tag) return t.Kind;
    // A Tag in neither table gives otNone, and so do the selection and continuous-drawing buttons,
    // whose rows say otNone.
    for (const THiddenTool& t : kHiddenTools)
        if (t.Tag == tag) return t.Kind;
    return otNone;
}

// The memo and the custom string have no palette row, so they are answered here. otCDDisc, which
// only kHiddenTools lists, falls through the loop and gives 0.
int ToolOfKind(TObjectType kind) {
    switch (kind) {
    case otMemo:
        return 76;
    case otFxLabel:
        return 38;
    case otNone:
        return kSelectToolTag;
    case otImage:
        return kImageToolTag;
    default:
        break;
    }
    for (const TPaletteTool& t : kPaletteTools)
        if (t.Kind == kind && t.Tag != kRepeatToolTag) return t.Tag;
    return 0;
}

int ClipArtToolMessage(int clipArtDirGubun, bool folderExists) {
    // Source 0 always gets 30000, even when the folder exists. Sources other than 1 and 2 get
    // 30002.
    if (clipArtDirGubun != 0 && folderExists) return 0;
    switch (clipArtDirGubun) {
    case 0:
        return 30000;
    case 1:
        return 30001;
    case 2:
        return 30040;
    default:
        return 30002;
    }
}

} // namespace app
