#pragma once
// The label as the designer describes it to its objects: its geometry on the design surface and
// what the clip shapes of printed objects are made from.
#include "print/vlpclipshape.h"

#include <QString>
#include <cstdint>

// The label on the design surface (the designer's TVLSheet), millimetres in the design area.
// The hole is relative to the label's top-left corner.
struct TVLLabelGeometry {
    long double Left = 0;
    long double Top = 0;
    long double Width = 90;
    long double Height = 100;
    long double RoundWidth = 0;
    long double RoundHeight = 0;
    long double HoleLeft = 0;
    long double HoleTop = 0;
    long double HoleWidth = 0;
    long double HoleHeight = 0;
    long double HoleRoundWidth = 0;
    long double HoleRoundHeight = 0;
};

// A mixed sheet's values of one label, as text, one value per member (the catalogue keys in
// brackets). "melong" in Lefts marks a label that does not exist.
struct TVLMixedLabelValues {
    QString Lefts;            // MAGN_LEFT
    QString LabelTypes;       // LABL_TYPE: "3" ellipse, "0" none, else a rounded rectangle
    QString Widths;           // LABL_WIDT
    QString Heights;          // LABL_HIGT
    QString RoundWidths;      // ROND_WIDT
    QString RoundHeights;     // ROND_HIGT
    QString HoleTypes;        // HOLE_TYPE, by the same rule as LabelTypes
    QString HoleLefts;        // HOLE_LEFT
    QString HoleTops;         // HOLE_TOPX
    QString HoleWidths;       // HOLE_WIDT
    QString HoleHeights;      // HOLE_HIGT
    QString HoleRoundWidths;  // HOLO_WIDT
    QString HoleRoundHeights; // HOLO_HIGT
};

// What the clip shapes read of the designer: on a regular sheet the label's kind (ckRoundRect or
// ckEllipse) and hole kind (ckRoundRect, ckEllipse or ckNone) from the sheet record, with the
// designer's label geometry; on a mixed sheet the values of the label being printed.
struct TVLLabelClipSource {
    bool Mixed = false;
    std::uint8_t LabelKind = ckRoundRect;
    std::uint8_t HoleKind = ckNone;
    TVLLabelGeometry Label;
    TVLMixedLabelValues MixedLabel;
};
