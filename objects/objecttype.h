#pragma once
// The kinds of label object. The ordinal is the kind byte of every object record in design files,
// so the order must never change.
#include <cstdint>
#include <optional>

enum TObjectType : std::uint8_t {
    otLabel,      // 0  text
    otMemo,       // 1  multi-line text (prints nothing)
    otLine,       // 2
    otArrow,      // 3  asked of the factory; makes an otLine object with an end head
    otRect,       // 4
    otEllipse,    // 5
    otData,       // 6  data-field text
    otBarcode,    // 7
    otZipBarcode, // 8  postal-code barcode
    otImage,      // 9
    otWordArt,    // 10
    otFxLabel,    // 11 function label (serial numbers, dates, times)
    otClipArt,    // 12 asked of the factory; makes an otImage object
    otRoundRect,  // 13 asked of the factory; makes an otRect object with rounded corners
    otGradRect,   // 14
    otTable,      // 15
    ot2DBarcode,  // 16 has no class
    otCalClipArt, // 17 asked of the factory; makes an otImage object
    otCDDisc,     // 18 disc outline
    otDF,         // 19 folder listing
    otAutoCD,     // 20 MP3 track list
    otCustomWord, // 21 text along a line or a circle
    otVLabel,     // 22 vertical text label
    otSheet,      // 23 the label background as the source of a mouse event; never an object
    otDesigner,   // 24 the design surface itself; never an object
    otGroupInfo,  // 25 kind byte of a group record; never an object
    otNone,       // 26 no kind: a bare TVLGraphic, or no drawing tool
};

inline constexpr int kObjectTypeCount = 27;

namespace objects {

// The kind of a kind byte read from outside data; nothing for a byte past otNone.
constexpr std::optional<TObjectType> ObjectTypeFromByte(std::uint8_t kind) {
    if (kind >= kObjectTypeCount) return std::nullopt;
    return static_cast<TObjectType>(kind);
}

} // namespace objects
