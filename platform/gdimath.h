#pragma once
// Integer helpers of the drawing layer.
#include <cstdint>

namespace platform {

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result leaves 32 bits.
int MulDiv(int a, int b, int c);

} // namespace platform
