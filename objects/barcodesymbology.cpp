#include "objects/barcodesymbology.h"

#include <zint.h>

#include <QByteArray>
#include <array>
#include <memory>

namespace {

// How the user's text becomes libzint's input for a type.
enum class TTextRule {
    kAsIs,
    kEan8,        // 7 digits, or 8 with the check digit
    kEan13,       // 12 digits, or 13 with the check digit
    kUpcA,        // 11 digits, or 12 with the check digit
    kUpcE0,       // 6 digits (number system 0), or 7 with the check digit
    kUpcE1,       // the same in number system 1
    kIssn,        // 7 digits (or 8 with its own check character) as 977 + 7 + 00
    kIsmn,        // M or 9790 and 8 digits as 9790 + 8
    kCodabar,     // start and stop characters A to D added when missing
    kCode93Basic, // only the 47 characters of the standard set
    kItf14,       // 13 digits, or 14 with the check digit
};

struct TSymbology {
    const char* Name;
    int Zint;
    TTextRule Rule;
};

// Types libzint has no symbology of its own for are drawn by their nearest family: Abc Codabar as
// Codabar, 2 of 5 Invert and 2 of 5 Coop as 2 of 5 Matrix and Industrial, ITF and UPC Shipping as
// ITF-14, OPC as UPC-A; ISSN and ISMN are EAN-13 numbers of their own prefixes.
constexpr std::array<TSymbology, objects::kBarcodeTypeCount> kSymbologies = {{
    {"EAN 8", BARCODE_EANX, TTextRule::kEan8},
    {"EAN 13", BARCODE_EANX, TTextRule::kEan13},
    {"Codebar", BARCODE_CODABAR, TTextRule::kCodabar},
    {"Code 39 Standard", BARCODE_CODE39, TTextRule::kAsIs},
    {"Code 39 Extended", BARCODE_EXCODE39, TTextRule::kAsIs},
    {"Code 93 Standard", BARCODE_CODE93, TTextRule::kCode93Basic},
    {"code 93 Extended", BARCODE_CODE93, TTextRule::kAsIs},
    {"Code 128", BARCODE_CODE128, TTextRule::kAsIs},
    {"AbcCodabar", BARCODE_CODABAR, TTextRule::kCodabar},
    {"2/5 Datalogic", BARCODE_C25LOGIC, TTextRule::kAsIs},
    {"2/5 Interleaved(ITF)", BARCODE_C25INTER, TTextRule::kAsIs},
    {"2/5 Matrix", BARCODE_C25STANDARD, TTextRule::kAsIs},
    {"2/5 Industrial", BARCODE_C25IND, TTextRule::kAsIs},
    {"2/5 IATA", BARCODE_C25IATA, TTextRule::kAsIs},
    {"2/5 INVERT", BARCODE_C25STANDARD, TTextRule::kAsIs},
    {"ITF", BARCODE_ITF14, TTextRule::kItf14},
    {"ISBN (Bookland)", BARCODE_ISBNX, TTextRule::kAsIs},
    {"ISSN", BARCODE_EANX, TTextRule::kIssn},
    {"ISMN", BARCODE_EANX, TTextRule::kIsmn},
    {"UPC-A", BARCODE_UPCA, TTextRule::kUpcA},
    {"UPC-E0", BARCODE_UPCE, TTextRule::kUpcE0},
    {"UPC-E1", BARCODE_UPCE, TTextRule::kUpcE1},
    {"UPC-Shipping", BARCODE_ITF14, TTextRule::kItf14},
    {"JAN8", BARCODE_EANX, TTextRule::kEan8},
    {"JAN13", BARCODE_EANX, TTextRule::kEan13},
    {"MSI/Plessey", BARCODE_MSI_PLESSEY, TTextRule::kAsIs},
    {"PostNet", BARCODE_POSTNET, TTextRule::kAsIs},
    {"OPC", BARCODE_UPCA, TTextRule::kUpcA},
    {"UCC/EAN 128", BARCODE_GS1_128, TTextRule::kAsIs},
    {"2/5 Coop", BARCODE_C25IND, TTextRule::kAsIs},
    {"Code 11", BARCODE_CODE11, TTextRule::kAsIs},
    {"PZN", BARCODE_PZN, TTextRule::kAsIs},
}};

struct TZintInput {
    int Symbology = 0;
    QByteArray Data;
    QString Error;
};

bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Digits of a fixed count, optionally followed by their check digit: the symbology that adds the
// check digit or the one that verifies it.
TZintInput digitsWithCheck(const QString& text, int count, int adds, int verifies,
                           const QString& prefix = {}) {
    if (!allDigits(text) || (text.size() != count && text.size() != count + 1))
        return {0,
                {},
                QStringLiteral("숫자 %1자리(검사 숫자를 넣으면 %2자리)만 쓸 수 있습니다.")
                    .arg(count)
                    .arg(count + 1)};
    return {text.size() == count ? adds : verifies, (prefix + text).toLatin1(), {}};
}

// What a symbology's text may hold, as the user is told when the text does not fit.
QString CharactersTaken(int zint) {
    switch (zint) {
    case BARCODE_CODE39:
        return QStringLiteral("숫자, 영문 대문자와 기호 - . $ / + % 그리고 빈칸");
    case BARCODE_EXCODE39:
    case BARCODE_CODE93:
        return QStringLiteral("영문, 숫자와 기호(ASCII 문자)");
    case BARCODE_CODE128:
        return QStringLiteral("영문, 숫자와 기호(ASCII 문자와 라틴 문자)");
    case BARCODE_CODABAR:
        return QStringLiteral("숫자와 기호 - $ : / . + (처음과 끝에 A~D)");
    case BARCODE_CODE11:
        return QStringLiteral("숫자와 -");
    case BARCODE_GS1_128:
        return QStringLiteral("[응용 식별자]자료 형식의 GS1 자료");
    case BARCODE_ISBNX:
        return QStringLiteral("ISBN 숫자 9, 10, 12 또는 13자리");
    case BARCODE_PZN:
        return QStringLiteral("숫자 7자리 이하");
    default:
        return QStringLiteral("숫자");
    }
}

QString NotTakenText(const TSymbology& s) {
    return QStringLiteral("%1 바코드에는 %2만 쓸 수 있습니다.")
        .arg(QString::fromLatin1(s.Name), CharactersTaken(s.Zint));
}

TZintInput zintInput(const TSymbology& s, const QString& text) {
    switch (s.Rule) {
    case TTextRule::kAsIs:
        break;
    case TTextRule::kEan8:
        return digitsWithCheck(text, 7, BARCODE_EANX, BARCODE_EANX_CHK);
    case TTextRule::kEan13:
        return digitsWithCheck(text, 12, BARCODE_EANX, BARCODE_EANX_CHK);
    case TTextRule::kUpcA:
        return digitsWithCheck(text, 11, BARCODE_UPCA, BARCODE_UPCA_CHK);
    case TTextRule::kUpcE0:
        return digitsWithCheck(text, 6, BARCODE_UPCE, BARCODE_UPCE_CHK, QStringLiteral("0"));
    case TTextRule::kUpcE1:
        return digitsWithCheck(text, 6, BARCODE_UPCE, BARCODE_UPCE_CHK, QStringLiteral("1"));
    case TTextRule::kItf14:
        if (allDigits(text) && text.size() == 14) {
            // libzint adds the check digit itself: verify the given one and hand it the rest.
            int sum = 0;
            for (int i = 0; i < 13; ++i) sum += (text[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
            if ((10 - sum % 10) % 10 != text[13].unicode() - u'0')
                return {0, {}, QStringLiteral("검사 숫자가 맞지 않습니다.")};
            return {BARCODE_ITF14, text.left(13).toLatin1(), {}};
        }
        break;
    case TTextRule::kIssn: {
        QString digits = text;
        digits.remove(u'-');
        if (digits.size() == 8 && (digits[7] == u'X' || digits[7] == u'x' || digits[7].isDigit()))
            digits.chop(1);
        if (digits.size() == 13 && digits.startsWith(QStringLiteral("977")))
            return digitsWithCheck(digits, 12, BARCODE_EANX, BARCODE_EANX_CHK);
        if (!allDigits(digits) || digits.size() != 7)
            return {0, {}, QStringLiteral("ISSN은 숫자 7자리와 검사 문자로 씁니다.")};
        return {BARCODE_EANX, (QStringLiteral("977") + digits + QStringLiteral("00")).toLatin1(), {}};
    }
    case TTextRule::kIsmn: {
        QString digits = text;
        digits.remove(u'-');
        if (digits.startsWith(u'M') || digits.startsWith(u'm'))
            digits = QStringLiteral("9790") + digits.mid(1);
        if (!digits.startsWith(QStringLiteral("9790")))
            return {0, {}, QStringLiteral("ISMN은 M이나 979-0으로 시작합니다.")};
        return digitsWithCheck(digits, 12, BARCODE_EANX, BARCODE_EANX_CHK);
    }
    case TTextRule::kCodabar: {
        QString data = text.toUpper();
        const auto isEnd = [](QChar c) { return c >= u'A' && c <= u'D'; };
        if (data.isEmpty() || !isEnd(data.front()) || !isEnd(data.back())) data = u'A' + data + u'A';
        return {s.Zint, data.toLatin1(), {}};
    }
    case TTextRule::kCode93Basic:
        for (QChar c : text)
            if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || QStringLiteral("-. $/+%").contains(c)))
                return {0, {}, NotTakenText(s)};
        break;
    }
    // The symbologies encode bytes: a character beyond Latin-1 (Hangul, say) has no code in any of
    // them, and its UTF-8 bytes would be drawn as other characters.
    for (QChar c : text)
        if (c.unicode() > 0xFF) return {0, {}, NotTakenText(s)};
    return {s.Zint, text.toLatin1(), {}};
}

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

bool moduleSet(const zint_symbol& symbol, int row, int column) {
    return (symbol.encoded_data[row][column / 8] >> (column % 8)) & 1;
}

} // namespace

namespace objects {

const QStringList& BarcodeTypeNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const TSymbology& s : kSymbologies) list << QString::fromLatin1(s.Name);
        return list;
    }();
    return names;
}

int ValidBarcodeType(int type) {
    return type >= 0 && type < kBarcodeTypeCount ? type : kEan13Type;
}

QString BarcodeTypeName(int type) {
    return BarcodeTypeNames()[ValidBarcodeType(type)];
}

int BarcodePreviewWidth(const QString& typeName, const QString& text) {
    const qsizetype length = text.trimmed().size();
    if (typeName.contains(QStringLiteral("128")))
        return length > 20 ? kBarcodeWideWidth : kBarcodeNarrowWidth;
    if (typeName.contains(QStringLiteral("39"))) {
        const qsizetype limit = typeName.contains(QStringLiteral("Extended")) ? 14 : 18;
        return length > limit ? kBarcodeWideWidth : kBarcodeNarrowWidth;
    }
    return kBarcodeNarrowWidth;
}

TBarcodeEncoding EncodeBarcode(int type, const QString& text, bool startStopLines) {
    TBarcodeEncoding result;
    if (text.isEmpty()) {
        result.Error = QStringLiteral("바코드로 만들 글자가 없습니다.");
        return result;
    }
    const TZintInput input = zintInput(kSymbologies[ValidBarcodeType(type)], text);
    if (!input.Error.isEmpty()) {
        result.Error = input.Error;
        return result;
    }
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.Error = QStringLiteral("메모리가 부족합니다.");
        return result;
    }
    symbol->symbology = input.Symbology;
    symbol->show_hrt = 0;
    symbol->scale = 0.5f; // one module per vector unit
    symbol->guard_descent = startStopLines ? 5.0f : 0.0f;
    symbol->warn_level = WARN_FAIL_ALL;
    symbol->input_mode = input.Symbology == BARCODE_GS1_128 ? GS1_MODE : DATA_MODE;
    const int encoded =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(input.Data.constData()),
                        static_cast<int>(input.Data.size()));
    if (encoded >= ZINT_ERROR) {
        // libzint's own words are English: the user is told which characters the type takes.
        const TSymbology& s = kSymbologies[ValidBarcodeType(type)];
        result.Error = encoded == ZINT_ERROR_TOO_LONG
                           ? QStringLiteral("%1 바코드로 만들기에는 글자가 너무 많습니다.")
                                 .arg(QString::fromLatin1(s.Name))
                       : encoded == ZINT_ERROR_INVALID_CHECK ? QStringLiteral("검사 숫자가 맞지 않습니다.")
                                                             : NotTakenText(s);
        return result;
    }
    result.HumanText = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    if (result.HumanText.isEmpty()) result.HumanText = text;
    // The main row: the tallest one (postal codes have rows of short and tall bars).
    int mainRow = 0;
    for (int r = 1; r < symbol->rows; ++r)
        if (symbol->row_height[r] > symbol->row_height[mainRow]) mainRow = r;
    for (int c = 0; c < symbol->width; ++c) result.Modules += moduleSet(*symbol, mainRow, c) ? u'1' : u'0';

    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        result.Error = QStringLiteral("바코드를 그리지 못했습니다.");
        return result;
    }
    result.Width = symbol->vector->width;
    result.Height = symbol->vector->height;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour <= 0 || r->colour == 7) result.Bars.emplace_back(r->x, r->y, r->width, r->height);
    return result;
}

} // namespace objects
