/*
 * Expands the placeholders of a label text. ExpandTemplate walks kPlaceholders in order, builds
 * each replacement with SerialText, HexSerialText or DateTimeText, and hands it to replaceAll, so
 * an earlier kind's replacement can complete a later token. The clock and locale live in
 * function-local statics that the setters replace and PlaceholderNow and PlaceholderLocale read,
 * falling back to the system's when empty.
 */
#include "objects/placeholders.h"

#include <cstdint>

namespace objects {

namespace {

TPlaceholderClock& clock() {
    static TPlaceholderClock c;
    return c;
}

std::optional<QLocale>& locale() {
    static std::optional<QLocale> l;
    return l;
}

QString padded(const QString& digits, int width) {
    // rightJustified does not cut, so a longer number keeps all its digits: 12345 at 3 digits
    // stays 12345.
    return digits.rightJustified(SerialDigits(width), u'0');
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// Replaces every occurrence of token, also those that a replacement forms with the text around
// it: the output grows one character at a time, and whenever it ends with the token, the token
// becomes the replacement. Replacements hold no braces, so no token can end inside one.
QString replaceAll(const QString& text, const QString& token, const QString& replacement) {
    if (!text.contains(token)) return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        out.append(c);
        // Every token ends with a closing brace, so the suffix test runs only there. With
        // HEX-SERIALNO, value 14 and 1 digit, "{H{HEX-SERIALNO}X-SERIALNO}" first becomes "{HE",
        // then "X-SERIALNO}" completes a token again and the result is "E".
        if (c == u'}' && out.endsWith(token)) {
            out.chop(token.size());
            out.append(replacement);
        }
    }
    return out;
}

} // namespace

int SerialDigits(int digits) {
    return digits >= 1 && digits <= kMaxSerialDigits ? digits : 1;
}

void SetPlaceholderClock(TPlaceholderClock c) {
    clock() = std::move(c);
}

void SetPlaceholderLocale(std::optional<QLocale> l) {
    locale() = std::move(l);
}

QDateTime PlaceholderNow() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}

QLocale PlaceholderLocale() {
    return locale() ? *locale() : QLocale::system();
}

QString SerialText(int value, int digits) {
    // Widened so the magnitude of the lowest int cannot overflow; -5 at 3 digits gives "-005".
    const std::int64_t wide = value;
    const QString magnitude = padded(QString::number(wide < 0 ? -wide : wide), digits);
    return wide < 0 ? u'-' + magnitude : magnitude;
}

QString HexSerialText(int value, int digits) {
    // Through uint32 a negative value shows its two's complement: -1 gives FFFFFFFF.
    return padded(QString::number(static_cast<std::uint32_t>(value), 16).toUpper(), digits);
}

QString EnglishDate(const QDate& date) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"January",   "Fabruary", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "Septamber", "October",  "November", "December"};
    if (!date.isValid()) return {};
    const int day = date.day();
    const char* suffix = "th";
    // 11, 12 and 13 are not listed, so they take "th".
    if (day == 1 || day == 21 || day == 31)
        suffix = "st";
    else if (day == 2 || day == 22)
        suffix = "nd";
    else if (day == 3 || day == 23)
        suffix = "rd";
    return QStringLiteral("%1, %2 %3%4, %5")
        .arg(QLatin1String(days[date.dayOfWeek() % 7]), QLatin1String(months[date.month() - 1]))
        .arg(day)
        .arg(QLatin1String(suffix))
        .arg(date.year());
}

QString DateTimeText(int index, const QDateTime& now, const QLocale& locale) {
    const QDate d = now.date();
    const QTime t = now.time();
    switch (index) {
    case 2:
        return QStringLiteral("%1-%2-%3")
            .arg(twoDigits(d.year() % 100), twoDigits(d.month()), twoDigits(d.day()));
    case 3:
        return QStringLiteral("%1-%2-%3")
            .arg(QString::number(d.year()).rightJustified(4, u'0'), twoDigits(d.month()), twoDigits(d.day()));
    case 4:
        return locale.toString(d, QLocale::LongFormat);
    case 5:
        return EnglishDate(d);
    case 6:
        return QStringLiteral("%1:%2").arg(twoDigits(t.hour()), twoDigits(t.minute()));
    case 7: {
        // The 12-hour clock: 00:05 is "AM 12:05" and 12:30 is "PM 12:30".
        const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return QStringLiteral("%1 %2:%3")
            .arg(QLatin1String(t.hour() < 12 ? "AM" : "PM"), twoDigits(hour), twoDigits(t.minute()));
    }
    case 8:
        return QStringLiteral("%1:%2:%3")
            .arg(twoDigits(t.hour()), twoDigits(t.minute()), twoDigits(t.second()));
    // Indexes 0 and 1 are the serials, which ExpandTemplate handles itself; they and any other
    // index give an empty string.
    default:
        return {};
    }
}

QString ExpandTemplate(const QString& text, int value, int digits, const QDateTime& now,
                       const QLocale& locale) {
    QString result = text;
    // Every placeholder starts with a brace, so text without one comes back untouched.
    if (!result.contains(u'{')) return result;
    for (int i = 0; i < static_cast<int>(kPlaceholders.size()); ++i) {
        const QString token = QLatin1String(kPlaceholders[static_cast<std::size_t>(i)]);
        if (!result.contains(token)) continue;
        const QString replacement = i == 0   ? SerialText(value, digits)
                                    : i == 1 ? HexSerialText(value, digits)
                                             : DateTimeText(i, now, locale);
        // Later kinds run on this result: "{TIME:{SERIALNO}}" with value 1 and 1 digit becomes
        // "{TIME:1}" here, and a later pass expands it as a time.
        result = replaceAll(result, token, replacement);
    }
    return result;
}

} // namespace objects
