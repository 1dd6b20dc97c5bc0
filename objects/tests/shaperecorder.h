#pragma once
// A print target for the shape and picture tests: keeps what the recording canvas records.
#include "print/vlpcanvas.h"

#include <memory>
#include <vector>

namespace objectstest {

class ShapeRecorder : public TVLPCanvasTarget {
public:
    int CurrentPageNumber() const override { return 1; }
    void AddPrintObject(std::unique_ptr<TVLPBaseObject> object) override {
        objects.push_back(std::move(object));
    }
    void CanvasChanged(TVLPCanvas&) override {}
    std::vector<std::unique_ptr<TVLPBaseObject>> objects;
};

} // namespace objectstest
