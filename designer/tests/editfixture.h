#pragma once
// What the designer tests share, with or without a window: printing rectangles and a recorder that
// counts what the editing handed to the undo list and the thumbnails.
#include "designer/designerrecorder.h"
#include "objects/pxrect.h"
#include "platform/gdicanvas.h"

#include <QString>
#include <ostream>
#include <vector>

namespace platform {
inline void PrintTo(const GdiRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace platform

inline void PrintTo(const TObjectRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << ")";
}

// What the editing handed to the undo list and the thumbnails.
struct CountingRecorder : designer::TVLEditRecorder {
    int adds = 0;
    int deletes = 0;
    int geometry = 0;
    int clears = 0;
    int thumbnails = 0;
    int copies = 0;
    int cuts = 0;
    int pastes = 0;
    int undos = 0;
    int released = 0;
    std::vector<QString> loaded;
    std::vector<std::vector<TVLGraphic*>> geometryLists;
    void RecordAddUndo(TVLGraphic&) override { ++adds; }
    bool RecordDeleteUndo(const std::vector<TVLGraphic*>&) override {
        ++deletes;
        return true;
    }
    void RecordGeometryUndo(const std::vector<TVLGraphic*>& objects) override {
        ++geometry;
        geometryLists.push_back(objects);
    }
    void ClearUndo() override { ++clears; }
    void Undo() override { ++undos; }
    void ObjectReleased(const TVLGraphic&) override { ++released; }
    void CopySelection() override { ++copies; }
    void CutSelection() override { ++cuts; }
    void PasteObjects(bool) override { ++pastes; }
    void UpdateLabelThumbnail() override { ++thumbnails; }
    bool LoadDesignFile(const QString& fileName) override {
        loaded.push_back(fileName);
        return true;
    }
};

// Millimetres of a pixel count at 96 ppi and zoom 100.
inline long double PxMm(long double px) {
    return px * 25.4L / 96;
}
