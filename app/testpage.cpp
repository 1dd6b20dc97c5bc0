/*
 * Builds the lines of the printer test page in three ways, each a list of (millimetres below the
 * first line, text): by number from the language ini's STRINGTABLE, by the same numbers through
 * the message texts, or from fixed UTF-8 texts. RecordTestPage draws any such list and the two 30
 * mm reference lines on a preview's canvas, and PrintTestPage does the same on a hidden preview of
 * its own and prints it. The number 0 stands for the tip heading, which both numbered lists write
 * literally instead of looking it up. SentToText adds where a print went to a message.
 */
#include "app/testpage.h"

#include "app/texts.h"
#include "platform/inifile.h"
#include "platform/rounding.h"
#include "print/preview.h"
#include "print/printing.h"

namespace app {
namespace {

// One line of the page whose text is looked up by number; Below is the same millimetre offset
// TTestPageLine carries.
struct TNumberedLine {
    int Below;
    int Number; // of the language ini; 0 for the tip heading
};
// 17 lines; the 0 entry at 78 mm is the tip heading, and OptionsTestPageLines leaves out the last
// entry (149 mm).
constexpr TNumberedLine kPreviewLines[] = {
    {0, 4076},   {8, 4077},   {16, 4078},  {24, 4079},  {32, 4080},  {40, 4081},
    {48, 4082},  {63, 4083},  {78, 0},     {86, 4084},  {94, 4085},  {102, 4086},
    {110, 4087}, {118, 4088}, {133, 4089}, {141, 4090}, {149, 4093},
};

struct TLiteralLine {
    int Below;
    const char* Text; // UTF-8
};
// Sixteen lines whose Below values match the first sixteen preview lines, so both pages share one
// layout.
constexpr TLiteralLine kOffsetLines[] = {
    {0, "프린터 여백을 조정 합니다."},
    {8, "왼쪽여백 30mm, 위쪽여백 30mm 의 두 선을 인쇄했습니다."},
    {16, "문구용 자를 이용하여 왼쪽여백과 위쪽여백을 실지로 재어 보십시요."},
    {24, "그리고 그 차이를 여백조정란에 입력하십시요."},
    {32, "예를 들어, 실제 인쇄된 이 용지의 왼쪽여백이 28mm이고, 위쪽여백이 31.5mm 라면 "},
    {40, "여백조정의 왼쪽여백에 2 를 입력하시고,   (30.0 - 28.0 =  2.0)"},
    {48, "위쪽여백에는 -1.5 를 입력하시면 됩니다.  (30.0 - 31.5 = -1.5)"},
    {63, "확인을 위하여 다시한번 테스트 문서를 인쇄하신 다음 입력내용을 확인하십시요."},
    {78, "<TIP>"},
    {86, "라벨외곽선 인쇄기능을 이용하여 일반 A4용지에 출력해 봄으로써"},
    {94, "불필요한 라벨지의 낭비를 줄일 수 있습니다."},
    {102, "라벨외곽선 인쇄기능의 사용은 '파일'->'인쇄범위설정' 대화상자에서 "},
    {110, "'칼선 인쇄'를 체크하신후 출력하시거나 인쇄 미리보기 화면에서 '인쇄'버튼"},
    {118, "좌측의 칼선인쇄 버튼을 누르신 후 출력하시면 됩니다."},
    {133, "또한 Print1, Print2 구분은 서로다른 두대의 프린터를 각각 최적화하고 필요시 해당프린터를 선택하는"},
    {141, "것으로 프린터가 바뀜에 따라 매번 설정값을 바꾸는 수고를 줄일 수 있습니다."},
};

} // namespace

// The key is the number in decimal, e.g. 4076 reads STRINGTABLE key "4076"; a missing key gives
// the default single blank.
std::vector<TTestPageLine> PreviewTestPageLines(const platform::IniFile& languageIni) {
    std::vector<TTestPageLine> lines;
    for (const TNumberedLine& l : kPreviewLines) {
        const QString text = l.Number == 0
                                 ? QStringLiteral("<TIP>")
                                 : languageIni.readString(QStringLiteral("STRINGTABLE"),
                                                          QString::number(l.Number), QStringLiteral(" "));
        lines.push_back({l.Below, text});
    }
    return lines;
}

std::vector<TTestPageLine> OptionsTestPageLines() {
    // All but the preview window's last line, through the message texts.
    constexpr std::size_t count = std::size(kPreviewLines) - 1;
    std::vector<TTestPageLine> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const TNumberedLine& l = kPreviewLines[i];
        lines.push_back({l.Below, l.Number == 0 ? QStringLiteral("<TIP>") : MsgText(l.Number)});
    }
    return lines;
}

std::vector<TTestPageLine> OffsetTestPageLines() {
    std::vector<TTestPageLine> lines;
    // The table holds UTF-8 bytes, so each text is decoded as UTF-8.
    for (const TLiteralLine& l : kOffsetLines) lines.push_back({l.Below, QString::fromUtf8(l.Text)});
    return lines;
}

void RecordTestPage(TVLPPreview& preview, const std::vector<TTestPageLine>& lines, long double left,
                    long double top, long double penWidth) {
    TVLPCanvas& canvas = preview.Canvas();
    // The font is set once, before any text, so every line shares it.
    canvas.Font.Name = QStringLiteral("굴림");
    canvas.Font.Size = 10;
    canvas.Font.Style = 1; // bold
    const long double x = left + 40.0L;
    // Only y0 is rounded, and each line adds its whole-millimetre Below to it; with left = top = 0
    // the first line is at (40, 40) and the tip heading at (40, 118).
    const long double y0 = platform::Round(top + 40.0L);
    for (const TTestPageLine& line : lines) canvas.TextOut(line.Text, kUnitsMillimeters, x, y0 + line.Below);
    // The text is already recorded; the clear brush and the pen width set here are in place for
    // the two lines that follow.
    canvas.Brush.Style = platform::bsClear;
    canvas.PenWidth = penWidth;
    // Both lines start at (left + 30, top + 30): this one runs 160 mm across and the next 170 mm
    // down. Measured against these, a printed left margin of 28 mm gives the offset 30 - 28 = 2.
    canvas.Line(kUnitsMillimeters, left + 30.0L, top + 30.0L, left + 190.0L, top + 30.0L);
    canvas.Line(kUnitsMillimeters, left + 30.0L, top + 30.0L, left + 30.0L, top + 200.0L);
}

bool PrintTestPage(QWidget* owner, const std::vector<TTestPageLine>& lines, long double left, long double top,
                   long double penWidth) {
    TVLPPreview preview(owner);
    // Kept hidden and without header and footer, so the page holds nothing but the test page.
    preview.hide();
    preview.ShowHeaderAndFooter(false);
    RecordTestPage(preview, lines, left, top, penWidth);
    // The recorded page is refreshed before printing; the result is what PrintAll returns.
    preview.RefreshPage();
    return preview.PrintAll();
}

QString SentToText(const QString& message, const QPrinter& printer) {
    // The message, a blank line (two CRLFs), then the label and the job's destination.
    return message + QStringLiteral("\r\n\r\n보낸 곳: ") + print::JobDestinationText(printer);
}

} // namespace app
