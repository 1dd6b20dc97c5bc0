#include "platform/gdicolor.h"

#include <array>

namespace platform {

namespace {

// The classic light desktop scheme, as 0xRRGGBB for reading; turned around on lookup.
constexpr std::array<std::uint32_t, 31> kSystemColors = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application work space
    0x3399FF, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x434E54, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // tool tip text
    0xFFFFE1, // tool tip background
    0xB5B5B5, // (unused)
    0x0066CC, // hot light
    0xB9D1EA, // gradient active caption
    0xD7E4F2, // gradient inactive caption
    0x3399FF, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

std::uint32_t systemColorRef(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColors.size())) return 0;
    const std::uint32_t rgb = kSystemColors[static_cast<std::size_t>(index)];
    return RGB(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

std::uint32_t ColorToRGB(TColor color) {
    if (color < 0) return systemColorRef(color & 0xFF);
    return static_cast<std::uint32_t>(color);
}

QColor toQColor(TColor color) {
    const std::uint32_t c = ColorToRGB(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(RGB(rgb.red(), rgb.green(), rgb.blue()));
}

} // namespace platform
