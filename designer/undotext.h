#pragma once
// What a property step reads and writes of a text object besides the font every object has: its
// alignment, vertical layout, transparency and background colour. The default knows no text
// object; the text objects' access takes its place once they exist.
#include "platform/gdicolor.h"

#include <cstdint>

class TVLGraphic;

class TVLTextStyleAccess {
public:
    virtual ~TVLTextStyleAccess() = default;
    // Whether the object shows text (the property steps of the font, alignment, layout and font
    // colour save only text objects).
    virtual bool IsText(const TVLGraphic& object) const;
    virtual std::uint8_t Alignment(const TVLGraphic& object) const;
    virtual void SetAlignment(TVLGraphic& object, std::uint8_t alignment) const;
    virtual std::uint8_t Layout(const TVLGraphic& object) const;
    virtual void SetLayout(TVLGraphic& object, std::uint8_t layout) const;
    virtual bool Transparent(const TVLGraphic& object) const;
    virtual void SetTransparent(TVLGraphic& object, bool transparent) const;
    virtual platform::TColor Color(const TVLGraphic& object) const;
    virtual void SetColor(TVLGraphic& object, platform::TColor color) const;
};
