#pragma once
// The clip shapes of the label being printed: every printed object is cut to the label's outer
// shape less its hole. Millimetres on the page.
#include "objects/objecthost.h"
#include "print/vlpclipshape.h"

#include <QString>
#include <optional>

struct TVLLabelClipShapes {
    TVLPClipShape Outer;
    TVLPClipShape Inner;
};

// Outer = the label at (labelLeft, labelTop) grown by the clip adjustments on every side; Inner =
// the hole shrunk by them. A hole that the adjustments turn over (or leave without area) is
// dropped. A mixed label marked "melong", or with a value that is not a number ("." is the
// decimal point in every locale), or any length that is not finite, is not clipped at all.
TVLLabelClipShapes LabelClipShapes(const TVLLabelClipSource& source, long double labelLeft,
                                   long double labelTop, long double clipAdjustX, long double clipAdjustY);

void GetLabelClipShapes(const TVLObjectHost& designer, TVLPClipShape& outer, TVLPClipShape& inner,
                        long double labelLeft, long double labelTop, long double clipAdjustX,
                        long double clipAdjustY);

// A number of a catalogue value: trimmed, "." as the decimal point, an empty text is 0; nothing
// for anything else or a value that is not finite.
std::optional<long double> ParseLabelNumber(const QString& text);
