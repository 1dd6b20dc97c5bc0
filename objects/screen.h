#pragma once
// What label objects and the designer ask of the screen: its logical resolution and whether Shift
// is held right now. Injected, so tests pin 96 ppi and a fixed Shift state.

class TVLScreen {
public:
    virtual ~TVLScreen() = default;
    virtual int PixelsPerInch() const = 0;
    virtual bool ShiftDown() const = 0;
};

// The screen resolution of the drawing layer (platform::screenPixelsPerInch) and the live keyboard state.
namespace objects {
const TVLScreen& SystemScreen();
} // namespace objects

// A fixed resolution and Shift state.
class TVLFixedScreen final : public TVLScreen {
public:
    explicit TVLFixedScreen(int pixelsPerInch = 96, bool shiftDown = false)
        : ppi_(pixelsPerInch), shift_(shiftDown) {}
    int PixelsPerInch() const override { return ppi_; }
    bool ShiftDown() const override { return shift_; }
    void SetShiftDown(bool down) { shift_ = down; }

private:
    int ppi_;
    bool shift_;
};
