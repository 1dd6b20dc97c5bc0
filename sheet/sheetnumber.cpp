/*
 * Parses and formats catalogue numbers independently of the locale. A hand-written syntax check
 * decides what is accepted, and std::from_chars converts. Formatting rounds a fixed 18-digit
 * scientific form digit by digit and then groups thousands. Both parsers return an empty optional
 * for any rejected text, never a partial value.
 */
#include "sheet/sheetnumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace sheet {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a decimal number, checked by hand so that from_chars sees only what we accept.
bool isDecimalSyntax(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    // At least one digit must appear in the whole or fraction part: ".5" and "5." pass, "." and
    // "+" do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

} // namespace

std::optional<long double> ParseSheetDecimal(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    if (!isDecimalSyntax(s)) return std::nullopt;
    const char* first = s.data();
    // std::from_chars does not accept a leading '+', so it is skipped once the syntax check has
    // allowed it.
    if (*first == '+') ++first;
    long double value = 0;
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseSheetInteger(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // Hex texts are read as unsigned patterns of at most 8 digits and then cast, so "$FFFFFFFF"
    // gives -1.
    if (t.startsWith(u'$') || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(t.startsWith(u'$') ? 1 : 2);
        if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
        for (QChar c : digits)
            if (!isxdigit(c.toLatin1())) return std::nullopt;
        const quint32 bits = digits.toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return static_cast<std::int32_t>(bits);
    }
    const std::string s = t.toStdString();
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    // An empty text or a lone sign has no digits.
    if (i == s.size()) return std::nullopt;
    for (std::size_t k = i; k < s.size(); ++k)
        if (!isDigit(s[k])) return std::nullopt;
    std::int32_t value = 0;
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), value);
    // from_chars reports values outside 32 bits as an error, so "3000000000" gives nothing.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

QString FormatSheetNumber(long double value, int decimals) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    decimals = std::clamp(decimals, 0, 18);
    // 18 significant digits: d.ddddddddddddddddde+X
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17);
    const std::string repr(buffer, written.ptr);
    const std::size_t ePos = repr.find('e');
    std::string digits = repr.substr(0, 1) + repr.substr(2, ePos - 2);
    const int exponent = std::stoi(repr.substr(ePos + 1));
    // Digits before the decimal point: exponent + 1 (may be <= 0).
    int intDigits = exponent + 1;
    if (intDigits < 1) {
        // Values below 1 get leading zeros so that one integer digit remains: 0.05 (exponent -2)
        // gets two zeros, so its digits start "005" with integer part "0".
        digits.insert(0, static_cast<std::size_t>(1 - intDigits), '0');
        intDigits = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(intDigits + decimals);
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
    // Rounding looks at the single next digit and works on the magnitude, so halves go away from
    // zero: 1.25 with one decimal keeps "12", sees 5 and gives 1.3.
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int k = static_cast<int>(keep) - 1;
        // A carry runs back through nines: 9.96 with one decimal keeps "99", turns it into "00"
        // and inserts a leading 1, giving 10.0.
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k < 0) {
            digits.insert(0, 1, '1');
            ++intDigits;
        } else {
            ++digits[static_cast<std::size_t>(k)];
        }
    }
    std::string intPart = digits.substr(0, static_cast<std::size_t>(intDigits));
    const std::string fraction = digits.substr(static_cast<std::size_t>(intDigits));
    std::string grouped;
    for (std::size_t k = 0; k < intPart.size(); ++k) {
        // A comma goes before each digit that starts a group of three counted from the right:
        // 1234567 becomes 1,234,567.
        if (k > 0 && (intPart.size() - k) % 3 == 0) grouped += ',';
        grouped += intPart[k];
    }
    // A value that rounds to all zeros loses its minus sign: -0.004 with two decimals gives 0.00.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += grouped;
    if (decimals > 0) out += "." + fraction;
    return QString::fromStdString(out);
}

} // namespace sheet
