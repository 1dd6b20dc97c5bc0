/*
 * Gets a numbered message text and shows it in a message box over the main window. The text comes
 * from GetMsgText, and a small built-in table covers any number it gives no text for. The
 * settings-not-written variants append the platform's settings write error on its own line.
 */
#include "app/texts.h"

#include "common/msgtext.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

namespace app {
namespace {

// Pairs a message number with its built-in text, which is used only when GetMsgText returns
// nothing.
struct TBuiltInText {
    int Number;
    const char* Text; // UTF-8
};

// What the shipped language ini says, for the texts the main window cannot do without.
constexpr TBuiltInText kBuiltInTexts[] = {
    {91, "라벨 미리보기"},
    {30000, "클립아트 위치가 지정되어 있지 않습니다."},
    {30001, "설치 CD에서 클립아트 폴더를 찾을 수 없습니다."},
    {30002, "지정한 클립아트 폴더를 찾을 수 없습니다."},
    {30007, "같은 이름의 파일이 이미 있습니다.\r\n바꾸시겠습니까?"},
    {30009, "편집 중인 디자인이 바뀌었습니다.\r\n저장하시겠습니까?"},
    {30011, "열려 있는 라벨 용지가 없습니다."},
    {30015, "디자인을 저장하지 못했습니다."},
    {30016, "인쇄 설정이 바뀌었습니다.\r\n바뀐 설정을 적용하시겠습니까?"},
    {30018, "메타파일 그림은 회전하거나 뒤집으면 일반 그림으로 바뀌어 화질이 떨어질 수 "
            "있습니다.\r\n계속하시겠습니까?"},
    {30020, "선택한 그림을 클립보드의 그림으로 바꾸시겠습니까?"},
    {30026, "제목 없음.dgo"},
    {30027, "제목 없음"},
    {30040, "기본 클립아트 폴더를 찾을 수 없습니다."},
    {30049, "인쇄 설정을 저장하지 못했습니다."},
    {30050, "설치된 프린터가 없습니다."},
    {30051, "설정을 저장하지 못했습니다."},
    {30052,
     "디자인 파일을 끝까지 읽지 못했습니다.\r\n읽을 수 있는 부분까지만 불러왔습니다. 저장하기 전에 디자인을 "
     "확인해 주십시오."},
};

} // namespace

// An unknown number, with no language text, gives an empty string.
QString MsgText(int n) {
    const QString text = GetMsgText(n);
    if (!text.isEmpty()) return text;
    for (const TBuiltInText& t : kBuiltInTexts)
        if (t.Number == n) return QString::fromUtf8(t.Text);
    return {};
}

// Flags pass straight to the box, and its result is returned unchanged.
int ShowMsg(int n, std::uint32_t flags) {
    return platform::messageBoxes().show(platform::mainWindow(), MsgText(n), QStringLiteral("알림"), flags);
}

// With error "denied", n's text becomes "text\ndenied". With no error, it is just the text.
QString SettingsNotWrittenText(int n) {
    const QString why = platform::settingsWriteError();
    return why.isEmpty() ? MsgText(n) : MsgText(n) + u'\n' + why;
}

int ShowSettingsNotWritten(int n, std::uint32_t flags) {
    return platform::messageBoxes().show(platform::mainWindow(), SettingsNotWrittenText(n),
                                         QStringLiteral("알림"), flags);
}

} // namespace app
