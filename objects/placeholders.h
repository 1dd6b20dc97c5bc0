#pragma once
// The placeholders of the function label: serial numbers in decimal and hexadecimal, dates and
// times. The clock and the locale of the long date are injected, so tests expand at a fixed moment.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace objects {

// The placeholders in the order they are expanded; the dialog's picker lists them the same way.
inline constexpr std::array<const char*, 9> kPlaceholders = {
    "{SERIALNO}", "{HEX-SERIALNO}", "{DATE:1}", "{DATE:2}", "{DATE:3}",
    "{DATE:4}",   "{TIME:1}",       "{TIME:2}", "{TIME:3}",
};

// More digits than any 32-bit number has, so a serial never needs them, and no absurd padding.
inline constexpr int kMaxSerialDigits = 32;
// Digits out of range count as 1.
int SerialDigits(int digits);

// The moment of expansion and the locale of the long date; empty functions or nothing restore the
// system's.
using TPlaceholderClock = std::function<QDateTime()>;
void SetPlaceholderClock(TPlaceholderClock clock);
void SetPlaceholderLocale(std::optional<QLocale> locale);
QDateTime PlaceholderNow();
QLocale PlaceholderLocale();

// The value zero padded to digits (a sign goes before the digits); hexadecimal is upper case and
// shows a negative value as its 32-bit two's complement.
QString SerialText(int value, int digits);
QString HexSerialText(int value, int digits);
// "Thu, Septamber 3rd, 2026": day name, month name as the labels spell it, day with suffix, year.
QString EnglishDate(const QDate& date);
// What a date or time placeholder (index 2 to 8 of kPlaceholders) stands for at the moment.
QString DateTimeText(int index, const QDateTime& now, const QLocale& locale);

// Expands every placeholder of the template, each kind in table order and each occurrence from the
// left, as if the leftmost were replaced again and again while one remains; in time linear in the
// template's length. Unknown or unterminated placeholders stay as they are.
QString ExpandTemplate(const QString& text, int value, int digits, const QDateTime& now,
                       const QLocale& locale);

} // namespace objects
