// What the main window shows for a selection: the position labels, the font and arrange pages by
// kind, the arrange buttons and the object pop-up by one rule, the pop-up's captions, the lock, the
// pages' commands reaching the design, and a cancelled property dialog restyling nothing.
#include "app/selectionfeedback.h"
#include "app/sidepages.h"
#include "app/tests/appfixture.h"
#include "app/texts.h"
#include "designer/clipboardstream.h"
#include "dialogs/dialogframe.h"
#include "dialogs/labelinfo.h"
#include "dialogs/objectdialogs.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/textcustomlabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>

using namespace apptest;

namespace {

TEST(PositionText, HundredthsHalvesToEvenShortestText) {
    const std::pair<long double, const char*> cases[] = {
        {0.125L, "0.12"}, {0.375L, "0.38"},         {10.0L, "10"},     {3.1L, "3.1"}, {0.0L, "0"},
        {-2.5L, "-2.5"},  {12345.678L, "12345.68"}, {297.004L, "297"},
    };
    // The case's text is streamed into the failure message so a failing entry names itself.
    for (const auto& [mm, text] : cases) EXPECT_EQ(app::PositionText(mm), QString::fromLatin1(text)) << text;
}

// The caption colour is each channel's complement, 0xFFFFFF minus the colour, so black gives white
// and red gives aqua.
TEST(SampleCaption, TheInverseOfTheColourAlsoForSystemColours) {
    EXPECT_EQ(app::SampleCaptionColor(platform::clBlack), platform::clWhite);
    EXPECT_EQ(app::SampleCaptionColor(platform::clRed), platform::clAqua);
    // A system colour is first resolved to its RGB value and only then inverted, so the expected
    // value is computed from whatever the platform reports for the window colour.
    const platform::TColor window = platform::ColorToRGB(platform::clWindow);
    EXPECT_EQ(app::SampleCaptionColor(platform::clWindow), 0xFFFFFFu - window);
}

// The fixture applies a sheet before every test so objects have a sheet to be placed on.
class SelectionFeedbackTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ApplySheet();
    }
    // Creates an object of the given kind, hands it to the designer, places it at the given offset
    // from the sheet's top-left corner with a 30 by 8 size, and makes it visible. It does not
    // select it.
    TVLGraphic* Add(TObjectType kind, long double left, long double top) {
        TVLGraphic* o = designer().AdoptObject(designer().CreateObject(kind));
        o->SetObjectBounds(designer().Sheet().Left() + left, designer().Sheet().Top() + top, 30, 8);
        o->SetVisible(true);
        return o;
    }
    // Clears the selection, then adds the objects in the given order, so the first one listed is
    // the selection's first object that the pages follow.
    void SelectOnly(std::initializer_list<TVLGraphic*> objects) {
        designer().ClearSelection();
        for (TVLGraphic* o : objects) designer().AddToSelection(o);
    }
    app::TFontPage& font() { return window->FontPage(); }
    app::TArrangePage& arrange() { return window->ArrangePage(); }
    // Looks up the window's named command and reports whether it is enabled.
    bool PopupEnabled(const char* name) { return window->Command(QString::fromLatin1(name))->isEnabled(); }
};

TEST_F(SelectionFeedbackTest, PositionLabelsShowOneSelectedObjectOnly) {
    TVLGraphic* a = Add(otRect, 10.125L, 20);
    TVLGraphic* b = Add(otRect, 40, 20);
    SelectOnly({a});
    // The expected left is read back from the object because Add offsets it by the sheet's left
    // edge.
    const long double left = a->ObjectLeft();
    EXPECT_EQ(window->PositionLabel(0)->text(), app::PositionText(left));
    // Labels 2 and 3 carry width and height, which Add fixed at 30 and 8.
    EXPECT_EQ(window->PositionLabel(2)->text(), QStringLiteral("30"));
    EXPECT_EQ(window->PositionLabel(3)->text(), QStringLiteral("8"));
    SelectOnly({a, b});
    // With two objects selected, all four labels must be empty, not left showing the first
    // object's values.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(window->PositionLabel(i)->text().isEmpty()) << i;
    // Sizing to the label refreshes them.
    SelectOnly({a});
    arrange().btnSizeToLabel->click();
    EXPECT_EQ(window->PositionLabel(2)->text(), app::PositionText(a->ObjectWidth()));
    // The width must differ from the 30 set by Add, proving the label was refreshed after the
    // resize rather than merely still correct.
    EXPECT_NE(window->PositionLabel(2)->text(), QStringLiteral("30"));
}

TEST_F(SelectionFeedbackTest, PagesFollowTheKindOfTheFirstSelectedObject) {
    // The cast gives access to the font setters; the page should then show each of these values.
    auto* label = dynamic_cast<TVLCustomLabel*>(Add(otLabel, 5, 5));
    label->SetFontName(QStringLiteral("Liberation Serif"));
    label->SetFontSize(18);
    label->SetFontStyle(platform::fsItalic);
    label->SetAlignment(taRightJustify);
    TVLGraphic* wordArt = Add(otWordArt, 5, 20);
    TVLGraphic* listing = Add(otDF, 5, 35);
    TVLGraphic* rect = Add(otRect, 5, 50);
    TVLGraphic* image = Add(otImage, 5, 65);

    SelectOnly({label});
    EXPECT_EQ(window->SidePanelPage(), app::kFontPage);
    EXPECT_TRUE(font().isEnabled());
    // The list item's text is trimmed before comparing, so padding in the list entry does not
    // matter.
    EXPECT_EQ(font().lstFont->currentItem()->text().trimmed(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font().cmbFSize->currentText(), QStringLiteral("18"));
    EXPECT_TRUE(font().btnFItalic->isChecked());
    EXPECT_FALSE(font().btnFBold->isChecked());
    EXPECT_TRUE(font().btnAlignRight->isChecked());
    EXPECT_TRUE(font().btnFontFill->isEnabled());
    // The names designs use are in the list as written, though the program draws them with others.
    for (const char* face : {"Arial", "굴림", "Times New Roman"})
        EXPECT_EQ(font().lstFont->findItems(QString::fromUtf8(face), Qt::MatchExactly).size(), 1) << face;

    // Word art has no fill of its own: the font colour switch is pressed.
    font().btnFontFill->click();
    SelectOnly({wordArt});
    EXPECT_FALSE(font().btnFontFill->isEnabled());
    EXPECT_TRUE(font().btnFontColor->isChecked());
    // The folder listing: no alignment, no fill button.
    SelectOnly({listing});
    EXPECT_FALSE(font().AlignGroup->isEnabled());
    EXPECT_TRUE(font().btnFontFill->isHidden());

    // A shape: the arrange page, the font page off with its buttons released; no picture buttons.
    // The page follows though the user had turned to the paper page by its button.
    for (QToolButton* b : window->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("용지선택")) b->click();
    // This precondition makes sure the arrange page is really hidden before the shape is selected.
    ASSERT_FALSE(arrange().isVisible());
    SelectOnly({rect});
    EXPECT_TRUE(arrange().isVisible());
    EXPECT_EQ(window->SidePanelPage(), app::kArrangePage);
    EXPECT_TRUE(arrange().isEnabled());
    EXPECT_FALSE(font().isEnabled());
    EXPECT_FALSE(font().btnAlignRight->isChecked());
    EXPECT_TRUE(arrange().ColorGroup->isEnabled());
    EXPECT_FALSE(arrange().btnRotate1->isEnabled());
    // A picture: its buttons on, the object-colour group off.
    SelectOnly({image});
    EXPECT_EQ(window->State(), app::TCommandState::kImageSelected);
    for (QToolButton* b :
         {arrange().btnRotate1, arrange().btnRotate2, arrange().btnHRotate, arrange().btnVRotate})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(arrange().ColorGroup->isEnabled());

    // Several texts show the arrange page.
    SelectOnly({label, wordArt});
    EXPECT_EQ(window->SidePanelPage(), app::kArrangePage);
    // Nothing selected: the font page off, and of the arrange page only the clipboard picture,
    // which then inserts a new picture.
    designer().ClearSelection();
    EXPECT_FALSE(font().isEnabled());
    // For every tool button on the arrange page, being both enabled and visible on that page must
    // be true for the clipboard button alone.
    for (QToolButton* b : arrange().findChildren<QToolButton*>())
        EXPECT_EQ(b->isEnabled() && b->isVisibleTo(&arrange()), b == arrange().btnFromClipboard)
            << b->text().toStdString();
}

TEST_F(SelectionFeedbackTest, ArrangeButtonsAndPopupItemsEnableByOneRule) {
    TVLGraphic* a = Add(otRect, 5, 5);
    TVLGraphic* b = Add(otRect, 5, 20);
    TVLGraphic* c = Add(otRect, 5, 35);
    struct Case {
        std::initializer_list<TVLGraphic*> Selection;
        bool Align, Spacing, Group;
    };
    // The three-object case comes again after single and double selections, so buttons must be
    // re-enabled after being disabled, not only disabled once.
    const Case cases[] = {{{a, b, c}, true, true, true},
                          {{a}, false, false, false},
                          {{a, b}, true, false, true},
                          {{a, b, c}, true, true, true},
                          {{b}, false, false, false}};
    for (const Case& k : cases) {
        SelectOnly(k.Selection);
        // The selection size labels any failure with the case it came from.
        SCOPED_TRACE(designer().Selection().size());
        // The pop-up's items are set when it is prepared, so it is prepared before being checked
        // against the page's buttons.
        window->PrepareObjectPopup();
        for (const app::TAlignButton& button : app::kAlignButtons) {
            const int code = app::AlignCodeOfTag(button.Tag);
            // Buttons whose align code ends in 4 follow the spacing column, which needs three
            // objects in these cases. All others follow the alignment column, which needs two.
            const bool expected = code % 10 == 4 ? k.Spacing : k.Align;
            EXPECT_EQ(arrange().AlignButton(button.Tag)->isEnabled(), expected) << button.Tag;
            // The pop-up item for a button is the command named "align." followed by its code.
            EXPECT_EQ(PopupEnabled(QStringLiteral("align.%1").arg(code).toLatin1().constData()), expected)
                << code;
        }
        EXPECT_EQ(arrange().btnObjBinding->isEnabled(), k.Group);
        EXPECT_EQ(PopupEnabled("popup.group"), k.Group);
        // Bringing to front only needs a selection, so it stays enabled in every case.
        EXPECT_TRUE(arrange().btnBringToFront->isEnabled());
    }
    // The page's buttons act: left alignment on two.
    SelectOnly({a, b});
    // Moving b 7 to the right of a gives the alignment something to undo.
    b->SetObjectBounds(a->ObjectLeft() + 7, b->ObjectTop(), 30, 8);
    arrange().AlignButton(131)->click();
    EXPECT_EQ(b->ObjectLeft(), a->ObjectLeft());
    // A group keeps the page, so that its ungroup button can be pressed; colours are for objects.
    arrange().btnObjBinding->click();
    // Grouping leaves the new group as the selection's first object.
    ASSERT_TRUE(designer().Selection().front().IsGroup());
    EXPECT_TRUE(arrange().isEnabled());
    EXPECT_TRUE(arrange().btnObjRelease->isEnabled());
    EXPECT_FALSE(arrange().ColorGroup->isEnabled());
    arrange().btnObjRelease->click();
    EXPECT_FALSE(designer().Selection().front().IsGroup());
}

TEST_F(SelectionFeedbackTest, ObjectPopupCaptionsAndItemsByKind) {
    auto* arrow = dynamic_cast<TVLLine*>(Add(otLine, 5, 5));
    // An end arrow style and a round width are set so the two captions below are chosen by shape
    // detail, not only by object kind.
    arrow->EndArrowStyle = 2;
    auto* rounded = dynamic_cast<TVLRect*>(Add(otRect, 5, 20));
    rounded->RoundWidth = 2;
    TVLGraphic* label = Add(otLabel, 5, 35);
    TVLGraphic* trackList = Add(otAutoCD, 5, 50);
    auto* image = dynamic_cast<TVLImage*>(Add(otImage, 5, 65));
    auto* gif = dynamic_cast<TVLImage*>(Add(otImage, 40, 65));
    // One pixel.
    const QByteArray gifBytes =
        QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");
    // The bytes must decode and be recognised as a GIF before being assigned, so the disabled
    // image edit below can only come from the picture's kind.
    const std::optional<TVLPicture> picture = TVLPicture::FromData(gifBytes);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Kind(), kPictureGif);
    gif->SetPicture(*picture);

    QAction* properties = window->Command(QStringLiteral("popup.properties"));
    QAction* stringEdit = window->Command(QStringLiteral("popup.stringEdit"));
    QAction* imageEdit = window->Command(QStringLiteral("popup.imageEdit"));
    // Selects one object and prepares the pop-up, which is when captions and item visibility are
    // set.
    auto open = [this](TVLGraphic* o) {
        SelectOnly({o});
        window->PrepareObjectPopup();
    };
    open(arrow);
    EXPECT_EQ(properties->text(), QStringLiteral("화살표 등록정보"));
    EXPECT_FALSE(stringEdit->isVisible());
    open(rounded);
    EXPECT_EQ(properties->text(), QStringLiteral("둥근 사각형 등록정보"));
    open(label);
    // A text's caption is built from its display name plus the fixed suffix.
    EXPECT_EQ(properties->text(), label->DisplayName + QStringLiteral(" 등록정보"));
    EXPECT_TRUE(stringEdit->isVisible());
    EXPECT_FALSE(imageEdit->isVisible());
    open(trackList);
    // The track-list object offers no properties item.
    EXPECT_FALSE(properties->isVisible());
    open(image);
    EXPECT_TRUE(imageEdit->isVisible());
    EXPECT_TRUE(imageEdit->isEnabled());
    open(gif);
    EXPECT_TRUE(imageEdit->isVisible());
    EXPECT_FALSE(imageEdit->isEnabled());
    // The disabled edit item explains itself through message 30023 as its tool tip.
    EXPECT_EQ(imageEdit->toolTip(), app::MsgText(30023));
    // Several: neither edit item.
    SelectOnly({label, image});
    window->PrepareObjectPopup();
    EXPECT_FALSE(stringEdit->isVisible());
    EXPECT_FALSE(imageEdit->isVisible());
    EXPECT_TRUE(properties->isVisible());
}

TEST_F(SelectionFeedbackTest, LockButtonsAndTheMenuItemFollowEachOther) {
    TVLGraphic* a = Add(otRect, 5, 5);
    TVLGraphic* b = Add(otRect, 5, 20);
    SelectOnly({a, b});
    // The page's lock button locks every selected object, and both lock commands show checked.
    arrange().btnObjLock->click();
    EXPECT_TRUE(a->Locked);
    EXPECT_TRUE(b->Locked);
    EXPECT_TRUE(window->Command(QStringLiteral("btnLock"))->isChecked());
    EXPECT_TRUE(window->Command(QStringLiteral("popup.lock"))->isChecked());
    // Triggering the pop-up item toggles the lock off, and the arrange button follows it.
    window->Command(QStringLiteral("popup.lock"))->trigger();
    EXPECT_FALSE(a->Locked);
    EXPECT_FALSE(arrange().btnObjLock->isChecked());
    window->Command(QStringLiteral("btnLock"))->trigger();
    EXPECT_TRUE(b->Locked);
    // Selecting shows the first object's flag.
    a->Locked = false;
    SelectOnly({a});
    EXPECT_FALSE(arrange().btnObjLock->isChecked());
    SelectOnly({b});
    // b stayed locked from the earlier trigger, so selecting it alone checks the lock command.
    EXPECT_TRUE(window->Command(QStringLiteral("btnLock"))->isChecked());
}

TEST_F(SelectionFeedbackTest, FontPageCommandsReachTheSelection) {
    auto* first = dynamic_cast<TVLCustomLabel*>(Add(otLabel, 5, 5));
    auto* second = dynamic_cast<TVLCustomLabel*>(Add(otLabel, 5, 20));
    SelectOnly({first, second});
    // The font page is shown explicitly because two texts selected would otherwise bring up the
    // arrange page.
    window->ShowSidePage(app::kFontPage);
    const QList<QListWidgetItem*> serif =
        font().lstFont->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly);
    ASSERT_FALSE(serif.isEmpty());
    // Choosing a list item applies the font at once. It is checked on the second object so it is
    // not only the first that changes.
    font().lstFont->setCurrentItem(serif.front());
    EXPECT_EQ(second->GetFontName(), QStringLiteral("Liberation Serif"));
    font().cmbFSize->setCurrentText(QStringLiteral("24"));
    // setCurrentText does not emit textActivated, which Qt sends only on user activation, so the
    // signal is emitted by hand to apply the size.
    emit font().cmbFSize->textActivated(QStringLiteral("24"));
    EXPECT_EQ(second->GetFontSize(), 24);
    font().btnFBold->click();
    EXPECT_EQ(second->GetFontStyle(), platform::fsBold);
    font().btnAlignCenter->click();
    EXPECT_EQ(second->Alignment, taCenter);
    font().btnVAlignBottom->click();
    EXPECT_EQ(second->Layout, tlBottom);
    font().btnRowDistUp->click();
    EXPECT_EQ(second->RowDist, 0.5L);
    // With the colour switch pressed, a chosen colour goes to the font colour.
    font().btnFontColor->setChecked(true);
    font().pnFontColor->Choose(platform::clRed);
    EXPECT_EQ(second->Font().color, platform::clRed);
    // Pressing the fill switch releases the colour switch, so the panel's next choice fills the
    // background and clears transparency.
    font().btnFontFill->click();
    EXPECT_FALSE(font().btnFontColor->isChecked());
    font().pnFontColor->Swatch(11)->click(); // yellow
    EXPECT_EQ(second->Color, platform::clYellow);
    EXPECT_FALSE(second->Transparent);
    // Both switches up: the panel changes nothing.
    font().btnFontFill->click();
    // The modified flag is cleared so that a still-false flag afterwards shows the choice recorded
    // nothing.
    designer().SetModified(false);
    font().pnFontColor->Choose(platform::clBlue);
    EXPECT_EQ(second->Color, platform::clYellow);
    EXPECT_FALSE(designer().Modified());
    // Each step is undone in turn. Undo puts back the objects as they were recorded, so the second
    // one is looked up again.
    window->Command(QStringLiteral("mmUndo"))->trigger();
    ASSERT_EQ(designer().ObjectCount(), 2);
    // The object is fetched again by index, since undo rebuilds the objects and the old pointer is
    // not used.
    second = dynamic_cast<TVLCustomLabel*>(designer().Object(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Color, platform::clWindow);
    EXPECT_TRUE(second->Transparent);
}

TEST_F(SelectionFeedbackTest, ADisabledFontPageShowsNoFontAndNoSize) {
    auto* text = dynamic_cast<TVLCustomLabel*>(Add(otLabel, 5, 5));
    // A copy of the text's font is changed and set back, so the page has a size and a style to
    // show and later clear.
    platform::GdiFont bold = text->Font();
    bold.setSize(24);
    bold.style = platform::fsBold;
    text->SetLabelFont(bold);
    SelectOnly({text});
    window->ShowSidePage(app::kFontPage);
    ASSERT_TRUE(font().isEnabled());
    EXPECT_EQ(font().cmbFSize->currentText(), QStringLiteral("24"));
    EXPECT_TRUE(font().btnFBold->isChecked());
    // Undoing a move clears nothing; undoing the text's drawing takes the selection with it.
    struct Case {
        const char* Name;
        std::function<void()> Clear;
    };
    // The undo case comes last because it removes the text, which every iteration reselects first.
    const Case cases[] = {
        {"selection cleared", [this] { designer().ClearSelection(); }},
        {"a rectangle selected", [this] { SelectOnly({Add(otRect, 40, 40)}); }},
        {"undo of the text",
         [this, text] {
             // The text's addition is recorded now so that undo has that step to take back,
             // removing the text and its selection.
             designer().Recorder().RecordAddUndo(*text);
             window->Command(QStringLiteral("mmUndo"))->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SelectOnly({text});
        // Each iteration starts from the page filled in, so clearing it below is the case's doing.
        ASSERT_EQ(font().cmbFSize->currentText(), QStringLiteral("24"));
        c.Clear();
        EXPECT_FALSE(font().isEnabled());
        EXPECT_EQ(font().cmbFSize->currentText(), QString());
        EXPECT_EQ(font().lstFont->currentItem(), nullptr);
        EXPECT_FALSE(font().btnFBold->isChecked());
    }
}

TEST_F(SelectionFeedbackTest, UndoingTheLockReleasesItsButtons) {
    TVLGraphic* rect = Add(otRect, 5, 5);
    SelectOnly({rect});
    window->Command(QStringLiteral("btnLock"))->trigger();
    ASSERT_TRUE(rect->Locked);
    ASSERT_TRUE(window->Command(QStringLiteral("btnLock"))->isChecked());
    // Undo restores the flag, and both lock buttons must be released with it.
    window->Command(QStringLiteral("mmUndo"))->trigger();
    EXPECT_FALSE(rect->Locked);
    EXPECT_FALSE(window->Command(QStringLiteral("btnLock"))->isChecked());
    EXPECT_FALSE(arrange().btnObjLock->isChecked());
}

TEST_F(SelectionFeedbackTest, EditCommandsWaitWhileATextIsEditedInPlace) {
    TVLGraphic* a = Add(otRect, 5, 5);
    TVLGraphic* b = Add(otRect, 5, 20);
    SelectOnly({a});
    // Copying first gives paste something to insert, so a paste that got through would change the
    // count.
    window->Command(QStringLiteral("mmCopy"))->trigger();
    designer().SetEditing(true);
    // While a text is edited in place, each of these commands must leave both the object count and
    // the one-object selection unchanged.
    for (const char* name : {"mmCut", "mmPaste", "mmDelete", "mmSelectAll", "mmUndo"}) {
        window->Command(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(designer().ObjectCount(), 2) << name;
        EXPECT_EQ(designer().Selection().size(), 1u) << name;
    }
    designer().SetEditing(false);
    // Once editing ends, the same cut removes the selected object.
    window->Command(QStringLiteral("mmCut"))->trigger();
    EXPECT_EQ(designer().ObjectCount(), 1);
    (void)b;
    // "문자열 편집" starts the in-place edit of a selected text, and then the commands wait.
    TVLGraphic* label = Add(otLabel, 5, 35);
    SelectOnly({label});
    // The string-edit item starts editing, after which the delete is held back and both objects
    // remain.
    window->Command(QStringLiteral("popup.stringEdit"))->trigger();
    EXPECT_TRUE(designer().Editing());
    window->Command(QStringLiteral("mmDelete"))->trigger();
    EXPECT_EQ(designer().ObjectCount(), 2);
}

// A cancelled property dialog leaves the other selected objects byte for byte as they were.
TEST_F(SelectionFeedbackTest, CancelInThePropertyDialogRestylesNothing) {
    // Answers for modal dialogs are supplied through this object for the test's scope.
    // RegisterObjectDialogs installs the real property dialogs.
    dialogs::ScopedDialogAnswers answers;
    dialogs::RegisterObjectDialogs();
    auto* first = dynamic_cast<TVLCustomLabel*>(Add(otLabel, 5, 5));
    auto* second = dynamic_cast<TVLCustomLabel*>(Add(otLabel, 5, 20));
    second->SetAlignment(taRightJustify);
    second->SetFontSize(20);
    second->SetTransparent(false);
    SelectOnly({second});
    // The second text alone is streamed as the reference bytes before the dialog runs.
    const QByteArray before = SaveSelectionToStream(designer()).Bytes();
    ASSERT_FALSE(before.isEmpty());
    SelectOnly({first, second});
    int answer = QDialog::Rejected;
    // The handler ticks transparency before answering, so a cancel that leaked would show up as a
    // change. answer is captured by reference, so the later reassignment turns the same handler
    // into an OK.
    answers.Modal([&answer](QDialog& shown) {
        auto& dialog = dynamic_cast<TfrmLabelInfo&>(shown);
        dialog.cbTransparency->setChecked(true);
        return answer;
    });
    // The dialog is opened with both texts selected, so the second is the other object it could
    // restyle.
    window->Command(QStringLiteral("mmProperties"))->trigger();
    SelectOnly({second});
    EXPECT_EQ(SaveSelectionToStream(designer()).Bytes(), before);
    // OK: the other takes everything.
    SelectOnly({first, second});
    answer = QDialog::Accepted;
    window->Command(QStringLiteral("mmProperties"))->trigger();
    // On OK the second takes the first's alignment and size, replacing its own right alignment and
    // size 20.
    EXPECT_EQ(second->Alignment, first->Alignment);
    EXPECT_EQ(second->GetFontSize(), first->GetFontSize());
    // An empty dialog is registered for every object kind, so the dialogs installed here do not
    // reach later tests.
    for (int kind = 0; kind < kObjectTypeCount; ++kind)
        objects::RegisterPropertyDialog(TObjectType(kind), {});
}

} // namespace

namespace {

// A clip file opened on a landscape sheet: the loaded objects are selected where they were saved,
// the sheet stays turned, and the dialogs carry the clip filter and titles.
TEST_F(SelectionFeedbackTest, ClipFileOpensOntoTheTurnedSheetSelected) {
    // Ticking the menu item alone changes nothing until the choice is applied.
    window->Command(QStringLiteral("mmLandscape"))->setChecked(true);
    window->ApplyLandscapeChoice();
    ASSERT_EQ(designer().Landscape, 1);
    TVLGraphic* rect = Add(otRect, 10, 12);
    SelectOnly({rect});
    const QString clip = user.Path(QStringLiteral("turned.clp"));
    // Each file dialog takes the next queued answer, so the same path is queued once for the save
    // and once for the open.
    files.Answers.push_back(clip);
    ASSERT_TRUE(window->SaveClipFile());
    files.Answers.push_back(clip);
    ASSERT_TRUE(window->OpenClipFile());
    // The last request is the open dialog's.
    EXPECT_EQ(files.Requests.back().Title, QStringLiteral("클립파일 열기"));
    EXPECT_EQ(files.Requests.back().Filter, QStringLiteral("Velmora Design Clip File(*.clp)|*.clp"));
    EXPECT_EQ(files.Requests.back().DefaultExtension, QStringLiteral("clp"));
    EXPECT_EQ(designer().Landscape, 1);
    ASSERT_EQ(designer().ObjectCount(), 2);
    ASSERT_EQ(designer().Selection().size(), 1u);
    TVLGraphic* loaded = designer().Selection().front().Object;
    // The loaded copy is a new object added beside the original, giving two objects with only the
    // copy selected.
    ASSERT_NE(loaded, rect);
    EXPECT_EQ(loaded->ObjectLeft(), rect->ObjectLeft());
    EXPECT_EQ(loaded->ObjectTop(), rect->ObjectTop());
    // The position label shows the loaded object, which sits where the original was saved.
    EXPECT_EQ(window->PositionLabel(0)->text(), app::PositionText(rect->ObjectLeft()));
}

} // namespace

TEST_F(SelectionFeedbackTest, AFreshDesignOffersTheClipboardPictureAlone) {
    // No selection was ever made: the sheet was just applied.
    EXPECT_TRUE(arrange().btnFromClipboard->isEnabled());
    for (QToolButton* b : {arrange().btnRotate1, arrange().btnBringToFront, arrange().AlignButton(131)})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // The object-colour group is off as well, there being no object to colour.
    EXPECT_FALSE(arrange().ColorGroup->isEnabled());
}
