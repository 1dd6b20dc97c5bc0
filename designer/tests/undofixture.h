/*
 * Test fixture that runs a design model with its real undo recorder installed, so tests can drive
 * undo, cut, copy and paste against it. SetUp builds the base model and hands the recorder over,
 * keeping a raw pointer to it. The counters are references to the view's own counters, so tests
 * read them directly. Box gives googletest a comparable, printable rectangle.
 */
#pragma once
// A design model with its real undo list and clipboard.
#include "designer/clipboardstream.h"
#include "designer/undorecorder.h"
#include "modelfixture.h"
#include "objects/textcustomlabel.h"

#include <initializer_list>

namespace designertest {

// An object's place and size in millimetres.
struct Box {
    long double Left, Top, Width, Height;
    bool operator==(const Box&) const = default;
    friend void PrintTo(const Box& b, std::ostream* os) {
        *os << "(" << static_cast<double>(b.Left) << ", " << static_cast<double>(b.Top) << ", "
            << static_cast<double>(b.Width) << " x " << static_cast<double>(b.Height) << ")";
    }
};

inline Box BoxOf(const TVLGraphic& o) {
    return {o.ObjectLeft(), o.ObjectTop(), o.ObjectWidth(), o.ObjectHeight()};
}

class UndoTest : public ModelTest {
protected:
    designer::TVLUndoRecorder* undo = nullptr;
    // The base fixture is constructed before these members, so the references bind to a live view.
    int& undoEvents = view.undoEvents;
    int& lastStepCount = view.lastStepCount;
    int& clipboardEvents = view.clipboardEvents;

    void SetUp() override {
        ModelTest::SetUp();
        auto real = std::make_unique<designer::TVLUndoRecorder>(*model);
        // The pointer is taken before the move; from then on the model owns the recorder.
        undo = real.get();
        model->SetRecorder(std::move(real));
    }

    TVLCustomLabel* addText(long double left, long double top, long double width, long double height) {
        auto* t = dynamic_cast<TVLCustomLabel*>(model->AdoptObject(model->CreateObject(otLabel)));
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return nullptr;
        t->Caption = QStringLiteral("Label");
        t->SetObjectBounds(left, top, width, height);
        t->SetVisible(true);
        return t;
    }

    void select(std::initializer_list<TVLGraphic*> objects) {
        model->ClearSelection();
        for (TVLGraphic* o : objects) model->AddToSelection(o);
    }
};

} // namespace designertest
