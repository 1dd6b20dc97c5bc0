/*
 * Checks the message box layer that takes Windows-style MB_ flags and gives ID answers. boxLayout
 * turns flags into the buttons, icon, default and escape answer. The messageBoxes() double records
 * calls and replies from a script. buildMessageBox with messageBoxResult builds and reads a real
 * QMessageBox. The table test pins the flag decoding. The widget tests send Escape and process
 * events, then read the answer through messageBoxResult; boxes whose escape answer is 0 must stay
 * open both on Escape and on close.
 */
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One row of the flag table: the expected button IDs in shown order, and an escapeButton of 0
// where Escape gives no answer.
struct LayoutCase {
    std::uint32_t flags;
    std::vector<int> buttons;
    BoxIcon icon;
    int defaultButton;
    int escapeButton;
};

TEST(BoxLayout, ButtonsIconsDefaultsAndEscape) {
    const LayoutCase cases[] = {
        {MB_OK, {IDOK}, BoxIcon::kNone, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, BoxIcon::kNone, IDOK, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, BoxIcon::kNone, IDABORT, 0},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, BoxIcon::kNone, IDYES, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, BoxIcon::kNone, IDYES, 0},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, BoxIcon::kNone, IDRETRY, IDCANCEL},
        // the flags the programs use: information, question Yes/No, Yes/No/Cancel with question
        {0x40, {IDOK}, BoxIcon::kInformation, IDOK, IDOK},
        {0x24, {IDYES, IDNO}, BoxIcon::kQuestion, IDYES, 0},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, BoxIcon::kQuestion, IDYES, IDCANCEL},
        {MB_OK | MB_ICONSTOP, {IDOK}, BoxIcon::kStop, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, {IDOK, IDCANCEL}, BoxIcon::kWarning, IDOK, IDCANCEL},
        // default buttons select the n-th shown button
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, BoxIcon::kNone, IDNO, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, BoxIcon::kNone, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, BoxIcon::kNone, IDRETRY, 0},
        {MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION,
         {IDRETRY, IDCANCEL},
         BoxIcon::kInformation,
         IDCANCEL,
         IDCANCEL},
        // a default beyond the buttons shown falls back to the first
        {MB_OK | MB_DEFBUTTON3, {IDOK}, BoxIcon::kNone, IDOK, IDOK},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, BoxIcon::kNone, IDYES, 0},
        // unknown icon bits show none
        {MB_OK | 0x50, {IDOK}, BoxIcon::kNone, IDOK, IDOK},
    };
    for (const auto& c : cases) {
        // The flags are printed in hex so a failing row names its flag word.
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        const BoxLayout layout = boxLayout(c.flags);
        EXPECT_EQ(layout.buttons, c.buttons);
        EXPECT_EQ(layout.icon, c.icon);
        EXPECT_EQ(layout.defaultButton, c.defaultButton);
        EXPECT_EQ(layout.escapeButton, c.escapeButton);
    }
}

TEST(RecordingMessageBoxes, AnswersScriptedIdsThenTheDefault) {
    ScopedRecordingBoxes scoped;
    // Scripted answers are used in order; once they run out, each box answers with its layout's
    // default, so MB_YESNO | MB_DEFBUTTON2 gives IDNO and 0x40 gives IDOK.
    scoped.boxes.answers = {IDNO, IDCANCEL};
    QWidget owner;
    EXPECT_EQ(messageBoxes().show(&owner, "첫째", "질의", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(messageBoxes().show(nullptr, "둘째", "알림", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(messageBoxes().show(nullptr, "셋째", "질의", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(messageBoxes().show(nullptr, "넷째", "안내", 0x40), IDOK);
    ASSERT_EQ(scoped.boxes.shown.size(), 4u);
    EXPECT_EQ(scoped.boxes.shown[0].owner, &owner);
    EXPECT_EQ(scoped.boxes.shown[0].text, QString("첫째"));
    EXPECT_EQ(scoped.boxes.shown[0].title, QString("질의"));
    // The flags are recorded as given, not as decoded.
    EXPECT_EQ(scoped.boxes.shown[3].flags, 0x40u);
}

// ScopedRecordingBoxes swaps its double in and must put back whatever was installed before once it
// leaves scope.
TEST(MessageBoxes, ScopedDoubleIsRemovedAgain) {
    MessageBoxes* before = &messageBoxes();
    {
        ScopedRecordingBoxes scoped;
        EXPECT_EQ(&messageBoxes(), &scoped.boxes);
    }
    EXPECT_EQ(&messageBoxes(), before);
    EXPECT_NE(dynamic_cast<QtMessageBoxes*>(&messageBoxes()), nullptr);
}

// The registered main window must not be handed out after the widget is destroyed.
TEST(MainWindow, IsForgottenWhenDestroyed) {
    auto window = std::make_unique<QWidget>();
    setMainWindow(window.get());
    EXPECT_EQ(mainWindow(), window.get());
    window.reset();
    EXPECT_EQ(mainWindow(), nullptr);
}

// sendEvent delivers the key at once; processEvents then lets the box finish closing before the
// caller checks visibility.
void pressEscape(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::processEvents();
}

TEST(QtMessageBox, StandardButtonsAndDefault) {
    // MB_DEFBUTTON2 on Yes/No/Cancel selects the second shown button, No.
    auto box = buildMessageBox(nullptr, "텍스트", "질의", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(box->windowTitle(), QString("질의"));
    EXPECT_EQ(box->text(), QString("텍스트"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));

    // Line breaks as the system box shows them: CR LF and a bare CR each break once.
    EXPECT_EQ(buildMessageBox(nullptr, "a\r\nb\rc\nd", "", MB_OK)->text(), QString("a\nb\nc\nd"));
}

TEST(QtMessageBox, EscapeAnswersCancelWhereWindowsDoes) {
    auto box = buildMessageBox(nullptr, "x", "알림", MB_YESNOCANCEL);
    // open() shows the box without blocking, so the test can send keys; exec() would not return.
    box->open();
    pressEscape(box.get());
    EXPECT_FALSE(box->isVisible());
    // Escape on Yes/No/Cancel answers IDCANCEL, and on the single OK box IDOK, matching the
    // escapeButton column of the table.
    EXPECT_EQ(messageBoxResult(*box, MB_YESNOCANCEL), IDCANCEL);

    auto ok = buildMessageBox(nullptr, "x", "안내", 0x40);
    ok->open();
    pressEscape(ok.get());
    EXPECT_FALSE(ok->isVisible());
    EXPECT_EQ(messageBoxResult(*ok, 0x40), IDOK);
}

TEST(QtMessageBox, YesNoCannotBeEscapedOrClosed) {
    for (std::uint32_t flags : {MB_YESNO | MB_ICONQUESTION, MB_ABORTRETRYIGNORE}) {
        auto box = buildMessageBox(nullptr, "x", "질의", flags);
        box->open();
        pressEscape(box.get());
        EXPECT_TRUE(box->isVisible());
        // QWidget::close returns false when the close is refused, and the box must stay shown.
        EXPECT_FALSE(box->close());
        EXPECT_TRUE(box->isVisible());
        // Neither Escape nor close may count as a button press.
        EXPECT_EQ(box->clickedButton(), nullptr);
        QAbstractButton* second =
            box->button(flags == MB_ABORTRETRYIGNORE ? QMessageBox::Ignore : QMessageBox::No);
        ASSERT_NE(second, nullptr);
        // Clicking a real button is still the way out, and the answer is the ID of the button
        // clicked.
        second->click();
        QApplication::processEvents();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(messageBoxResult(*box, flags), flags == MB_ABORTRETRYIGNORE ? IDIGNORE : IDNO);
    }
}

} // namespace
