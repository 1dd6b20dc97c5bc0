#pragma once
// A designer with its real undo list and clipboard, and a stand-in text object whose alignment,
// layout, transparency and colour the property steps save.
#include "designer/clipboardstream.h"
#include "designer/undorecorder.h"
#include "designerfixture.h"

// An object that counts as text for the property steps.
struct FakeText : TVLGraphic {
    explicit FakeText(TVLObjectHost* host) : TVLGraphic(host) { SetObjectType(otLabel); }
    std::uint8_t alignment = 0;
    std::uint8_t layout = 0;
    bool transparent = true;
    platform::TColor color = platform::clWhite;
};

struct FakeTextAccess : TVLTextStyleAccess {
    static FakeText* Text(const TVLGraphic& o) {
        return dynamic_cast<FakeText*>(const_cast<TVLGraphic*>(&o));
    }
    bool IsText(const TVLGraphic& o) const override { return Text(o) != nullptr; }
    std::uint8_t Alignment(const TVLGraphic& o) const override { return Text(o)->alignment; }
    void SetAlignment(TVLGraphic& o, std::uint8_t v) const override { Text(o)->alignment = v; }
    std::uint8_t Layout(const TVLGraphic& o) const override { return Text(o)->layout; }
    void SetLayout(TVLGraphic& o, std::uint8_t v) const override { Text(o)->layout = v; }
    bool Transparent(const TVLGraphic& o) const override { return Text(o)->transparent; }
    void SetTransparent(TVLGraphic& o, bool v) const override { Text(o)->transparent = v; }
    platform::TColor Color(const TVLGraphic& o) const override { return Text(o)->color; }
    void SetColor(TVLGraphic& o, platform::TColor v) const override { Text(o)->color = v; }
};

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
        undo->SetTextStyleAccess(std::make_unique<FakeTextAccess>());
        designer->SetRecorder(std::move(real));
        designer->AfterUndoInfoChange = [this](TVLDesigner&, int count) {
            ++undoEvents;
            lastStepCount = count;
        };
        designer->ChangeClipboard = [this](TVLDesigner&) { ++clipboardEvents; };
    }

    FakeText* addText(long double left, long double top, long double width, long double height) {
        auto text = std::make_unique<FakeText>(designer.get());
        FakeText* t = text.get();
        designer->AdoptObject(std::move(text));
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
