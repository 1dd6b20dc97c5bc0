#pragma once
// A design model shown nowhere, on the screen of the tests: 96 ppi, Shift up, a client area of a
// known size, helpers that place rectangles by pixels, and a view that counts what the model tells.
#include "designer/designmodel.h"
#include "editfixture.h"
#include "objects/factory.h"
#include "platform/gdicolor.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace designertest {

// A visible rectangle filled white (so a click anywhere inside hits it) at client pixels
// (left, top) of width x height.
inline TVLGraphic* AddRect(designer::DesignModel& model, int left, int top, int width, int height) {
    TVLGraphic* o = model.AdoptObject(model.CreateObject(otRect));
    EXPECT_NE(o, nullptr);
    if (o == nullptr) return nullptr;
    o->SetBrush({platform::clWhite, platform::bsSolid});
    o->SetBoundsFromRect({left, top, left + width, top + height});
    o->SetVisible(true);
    return o;
}

// The same in millimetres.
inline TVLGraphic* AddRectMm(designer::DesignModel& model, long double left, long double top,
                             long double width, long double height) {
    TVLGraphic* o = model.AdoptObject(model.CreateObject(otRect));
    EXPECT_NE(o, nullptr);
    if (o == nullptr) return nullptr;
    o->SetObjectBounds(left, top, width, height);
    o->SetVisible(true);
    return o;
}

// Counts the model's notifications; scroll positions and the client area as given.
struct RecordingView : designer::DesignModelView {
    int horzScroll = 0;
    int vertScroll = 0;
    QSize client{640, 480};
    int selectionEvents = 0;
    int undoEvents = 0;
    int lastStepCount = -1;
    int clipboardEvents = 0;
    int modifiedEvents = 0;

    int HorzScrollPos() const override { return horzScroll; }
    int VertScrollPos() const override { return vertScroll; }
    QSize ClientSize() const override { return client; }
    void SelectionChanged() override { ++selectionEvents; }
    void UndoInfoChanged(int stepCount) override {
        ++undoEvents;
        lastStepCount = stepCount;
    }
    void ClipboardChanged() override { ++clipboardEvents; }
    void ModifiedChanged() override { ++modifiedEvents; }
};

class ModelTest : public ::testing::Test {
protected:
    TVLFixedScreen screen{96, false};
    RecordingView view;
    std::unique_ptr<designer::DesignModel> model;
    CountingRecorder* recorder = nullptr;
    int& selectionEvents = view.selectionEvents;

    void SetUp() override {
        model = std::make_unique<designer::DesignModel>();
        model->SetView(&view);
        model->SetScreen(&screen);
        auto counting = std::make_unique<CountingRecorder>();
        recorder = counting.get();
        model->SetRecorder(std::move(counting));
    }

    TVLGraphic* addRect(int left, int top, int width, int height) {
        return AddRect(*model, left, top, width, height);
    }
    TVLGraphic* addRectMm(long double left, long double top, long double width, long double height) {
        return AddRectMm(*model, left, top, width, height);
    }
};

} // namespace designertest
