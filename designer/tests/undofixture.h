#pragma once
// A designer with its real undo list and clipboard.
#include "designer/clipboardstream.h"
#include "designer/undorecorder.h"
#include "designerfixture.h"
#include "objects/textcustomlabel.h"

class UndoTest : public DesignerTest {
protected:
    TVLUndoRecorder* undo = nullptr;
    int undoEvents = 0;
    int lastStepCount = -1;
    int clipboardEvents = 0;

    void SetUp() override {
        DesignerTest::SetUp();
        auto real = std::make_unique<TVLUndoRecorder>(*designer);
        undo = real.get();
        designer->SetRecorder(std::move(real));
        designer->AfterUndoInfoChange = [this](TVLDesigner&, int count) {
            ++undoEvents;
            lastStepCount = count;
        };
        designer->ChangeClipboard = [this](TVLDesigner&) { ++clipboardEvents; };
    }

    TVLCustomLabel* addText(long double left, long double top, long double width, long double height) {
        auto* t = dynamic_cast<TVLCustomLabel*>(designer->AdoptObject(designer->CreateObject(otLabel)));
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return nullptr;
        t->Caption = QStringLiteral("Label");
        t->SetObjectBounds(left, top, width, height);
        t->SetVisible(true);
        return t;
    }

    void select(std::initializer_list<TVLGraphic*> objects) {
        designer->ClearSelection();
        for (TVLGraphic* o : objects) designer->AddToSelection(o);
    }

    struct Box {
        long double Left, Top, Width, Height;
        bool operator==(const Box&) const = default;
        friend void PrintTo(const Box& b, std::ostream* os) {
            *os << "(" << static_cast<double>(b.Left) << ", " << static_cast<double>(b.Top) << ", "
                << static_cast<double>(b.Width) << " x " << static_cast<double>(b.Height) << ")";
        }
    };
    static Box BoxOf(const TVLGraphic& o) {
        return {o.ObjectLeft(), o.ObjectTop(), o.ObjectWidth(), o.ObjectHeight()};
    }
};
