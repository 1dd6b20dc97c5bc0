#pragma once
// Numbers as the sheet catalogue writes them: decimal text with '.' as the decimal point whatever the
// user's locale, and the number texts of the sheet information line.
#include <QString>
#include <cstdint>
#include <optional>

namespace sheet {

// A decimal number: optional sign, digits with an optional '.' fraction, optional exponent, blanks
// around it allowed. Anything else ("12,5", "", "1.2.3", "inf") gives nothing.
std::optional<long double> ParseSheetDecimal(const QString& text);

// A 32-bit integer: optional sign and decimal digits, or '$' / "0x" and hex digits (a hex value is
// the bit pattern, so "$80000018" is negative); blanks around it allowed. Out of range gives nothing.
std::optional<std::int32_t> ParseSheetInteger(const QString& text);

// value with the given number of decimals, ',' between thousands and '.' before the decimals. The
// value is taken at 18 significant digits and rounded half away from zero, as the information line
// always showed it.
QString FormatSheetNumber(long double value, int decimals);

} // namespace sheet
