// Every command of the font page, the arrange page and the object menu, and every property dialog's
// OK, on two selected objects: how many undo steps it adds (one, or none where nothing changed),
// and that one undo gives back the design's bytes from before it.
#include "app/objectcommands.h"
#include "app/picturecommands.h"
#include "designer/clipboardstream.h"
#include "designer/pvlabel.h"
#include "designer/undorecorder.h"
#include "dialogs/folderchooser.h"
#include "dialogs/imageeditor.h"
#include "dialogs/objectdialogs.h"
#include "dialogs/readmp3.h"
#include "files/objectstream.h"
#include "objects/barcode.h"
#include "objects/textcustomlabel.h"
#include "picturefixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <map>

namespace {

using namespace app;

QImage MarkedPicture() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

class UndoSteps : public apptest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        dialogs::RegisterObjectDialogs();
        ApplySheet();
    }
    void TearDown() override {
        for (int kind = 0; kind < kObjectTypeCount; ++kind)
            objects::RegisterPropertyDialog(TObjectType(kind), {});
        QGuiApplication::clipboard()->clear();
        PictureTest::TearDown();
    }

    TVLGraphic* Add(TObjectType kind, int row) {
        TVLGraphic* o = designer().AdoptObject(designer().CreateObject(kind));
        EXPECT_NE(o, nullptr);
        if (o == nullptr) return nullptr;
        if (auto* image = dynamic_cast<TVLImage*>(o))
            image->SetPicture(*TVLPicture::FromData(dialogstest::Encoded(MarkedPicture(), "BMP")));
        if (auto* text = dynamic_cast<TVLCustomLabel*>(o)) {
            text->Caption = QStringLiteral("Label %1").arg(row);
            text->SetAutoSize(false);
            text->SetWordWrap(true);
        }
        // Unlike places and sizes, so every alignment moves something.
        o->SetObjectBounds(designer().Sheet().Left() + 5 + 7 * row, designer().Sheet().Top() + 5 + 14 * row,
                           30 + 4 * row, 8 + 2 * row);
        o->SetVisible(true);
        return o;
    }
    // Two objects of the kinds selected, a rectangle above them that is not.
    void Prepare(const std::vector<TObjectType>& kinds) {
        designer().ClearObjects();
        std::vector<TVLGraphic*> chosen;
        for (TObjectType kind : kinds) chosen.push_back(Add(kind, static_cast<int>(chosen.size())));
        Add(otRect, 3);
        for (TVLGraphic* o : chosen) designer().AddToSelection(o);
        if (designer::TVLUndoRecorder* undo = designer::UndoOf(designer())) undo->ClearUndo();
    }
    int Steps() {
        const designer::TVLUndoRecorder* undo = designer::UndoOf(designer());
        return undo ? undo->StepCount() : -1;
    }
    QByteArray Design() { return SaveLayerToStream(designer(), 0).Bytes(); }
    void Trigger(const QString& name) {
        // As the pop-up does when it opens: its items follow the selection.
        window->PrepareObjectPopup();
        QAction* action = window->Command(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    // The image editor shown: it runs the command and the edit is kept.
    void EditorRuns(int command) {
        boxes.answers = {platform::IDYES};
        answers.Modal([command](QDialog& d) {
            auto& editor = dynamic_cast<TfrmImage&>(d);
            editor.RunCommand(command);
            editor.close();
            return int(QDialog::Rejected);
        });
    }

    // Runs the case and checks its steps and what one undo gives back.
    void Check(const char* name, int expectedSteps, const std::function<void()>& run) {
        SCOPED_TRACE(name);
        const QByteArray before = Design();
        const int steps = Steps();
        run();
        ASSERT_EQ(Steps() - steps, expectedSteps);
        if (expectedSteps == 0) {
            EXPECT_EQ(Design(), before);
            return;
        }
        EXPECT_NE(Design(), before);
        designer().Undo();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Design(), before);
    }
};

const std::vector<TObjectType> kTwoTexts = {otLabel, otLabel};
const std::vector<TObjectType> kTwoRects = {otRect, otEllipse};
const std::vector<TObjectType> kTwoPictures = {otImage, otImage};

TEST_F(UndoSteps, EveryCommandOnTwoObjectsIsOneStepThatUndoGivesBack) {
    struct Case {
        const char* Name;
        std::vector<TObjectType> Kinds;
        int Steps;
        std::function<void()> Run;
        std::function<void()> Setup = {};
    };
    auto trigger = [this](const char* name) { return [this, name] { Trigger(QString::fromLatin1(name)); }; };
    const Case cases[] = {
        // The font page.
        {"font name", kTwoTexts, 1,
         [this] { ApplyFontName(designer(), QStringLiteral("Liberation Serif")); }},
        {"font size", kTwoTexts, 1, [this] { ApplyFontSize(designer(), QStringLiteral("24")); }},
        {"bold", kTwoTexts, 1, [this] { ApplyFontStyle(designer(), true, false, false); }},
        {"align right", kTwoTexts, 1, [this] { ApplyAlignment(designer(), taRightJustify); }},
        {"layout bottom", kTwoTexts, 1, [this] { ApplyLayout(designer(), tlBottom); }},
        {"auto size", kTwoTexts, 1, [this] { ApplyAutoSize(designer(), true); }},
        {"line spacing +", kTwoTexts, 1, [this] { StepLineSpacing(designer(), 50005); }},
        {"line spacing -", kTwoTexts, 1, [this] { StepLineSpacing(designer(), -50005); }},
        {"font colour", kTwoTexts, 1,
         [this] { ApplyFontPanelColor(designer(), true, false, platform::clRed); }},
        {"text fill", kTwoTexts, 1,
         [this] { ApplyFontPanelColor(designer(), false, true, platform::clYellow); }},
        // The arrange page and the object menu.
        {"line colour", kTwoRects, 1,
         [this] { ApplyArrangePanelColor(designer(), true, false, platform::clRed); }},
        {"shape fill", kTwoRects, 1,
         [this] { ApplyArrangePanelColor(designer(), false, true, platform::clBlue); }},
        {"align.11", kTwoTexts, 1, trigger("align.11")},
        {"align.12", kTwoRects, 1, trigger("align.12")},
        {"align.13", kTwoTexts, 1, trigger("align.13")},
        {"align.21", kTwoRects, 1, trigger("align.21")},
        {"align.22", kTwoTexts, 1, trigger("align.22")},
        {"align.23", kTwoRects, 1, trigger("align.23")},
        // Even spacing needs three.
        {"align.14", kTwoTexts, 0, [this] { designer().AlignSelection(14); }},
        {"align.24", kTwoTexts, 0, [this] { designer().AlignSelection(24); }},
        {"popup.front", kTwoTexts, 1, trigger("popup.front")},
        // Already at the back.
        {"popup.back", kTwoTexts, 0, trigger("popup.back")},
        {"popup.group", kTwoTexts, 1, trigger("popup.group")},
        {"popup.ungroup", kTwoTexts, 1, trigger("popup.ungroup"), [this] { designer().GroupSelection(); }},
        {"popup.lock", kTwoTexts, 1, trigger("popup.lock")},
        {"btnLock", kTwoRects, 1, trigger("btnLock")},
        {"popup.sizeToLabel", kTwoRects, 1, trigger("popup.sizeToLabel")},
        {"popup.centerToLabel", kTwoTexts, 1, trigger("popup.centerToLabel")},
        {"popup.cut", kTwoTexts, 1, trigger("popup.cut")},
        {"popup.copy", kTwoTexts, 0, trigger("popup.copy")},
        {"popup.paste", kTwoTexts, 1,
         [this] {
             designer().CopySelection();
             Trigger(QStringLiteral("popup.paste"));
         }},
        {"popup.delete", kTwoTexts, 1, trigger("popup.delete")},
        {"popup.clipSave", kTwoTexts, 0,
         [this] {
             files.Answers.push_back(user.Path(QStringLiteral("two.clp")));
             Trigger(QStringLiteral("popup.clipSave"));
         }},
        // The pictures.
        {"turn clockwise", kTwoPictures, 1, trigger("btnRotate2")},
        {"turn anticlockwise", kTwoPictures, 1, trigger("btnRotate1")},
        {"flip across", kTwoPictures, 1, trigger("btnHRotate")},
        {"flip down", kTwoPictures, 1, trigger("btnVRotate")},
        {"image.hflip", kTwoPictures, 1,
         [this] {
             EditorRuns(10);
             Trigger(QStringLiteral("image.hflip"));
         }},
        {"btnImageEdit", kTwoPictures, 1,
         [this] {
             EditorRuns(28);
             Trigger(QStringLiteral("btnImageEdit"));
         }},
        {"clipboard picture", kTwoPictures, 1,
         [this] {
             QImage green(12, 12, QImage::Format_RGB32);
             green.fill(Qt::green);
             QGuiApplication::clipboard()->setImage(green);
             boxes.answers = {platform::IDYES};
             Trigger(QStringLiteral("btnFromClipboard"));
         }},
        {"clipboard picture, nothing selected", kTwoPictures, 1,
         [this] {
             answers.Modal([](QDialog&) { return int(QDialog::Accepted); }); // the new picture's dialog
             QGuiApplication::clipboard()->setImage(MarkedPicture());
             designer().ClearSelection();
             Trigger(QStringLiteral("btnFromClipboard"));
         }},
    };
    for (const Case& c : cases) {
        Prepare(c.Kinds);
        if (c.Setup) c.Setup();
        Check(c.Name, c.Steps, c.Run);
    }
}

// What a style command may change on an object, by what the object's kind has: the text
// attributes of a text, the brush and pen of a shape, the font of a barcode; "-" where the kind has
// none of it.
struct StyleProbe {
    const char* Name;
    std::function<QString(TVLGraphic&)> Read;
};
const std::vector<StyleProbe>& StyleProbes() {
    auto text = [](auto read) {
        return [read](TVLGraphic& o) {
            auto* t = dynamic_cast<TVLCustomLabel*>(&o);
            return t ? read(*t) : QStringLiteral("-");
        };
    };
    auto shape = [](auto read) {
        return [read](TVLGraphic& o) {
            const bool plain =
                dynamic_cast<TVLCustomLabel*>(&o) == nullptr && dynamic_cast<TVLBarcode*>(&o) == nullptr;
            return plain ? read(o) : QStringLiteral("-");
        };
    };
    static const std::vector<StyleProbe> probes = {
        {"font name", text([](TVLCustomLabel& t) { return t.GetFontName(); })},
        {"font size", text([](TVLCustomLabel& t) { return QString::number(t.GetFontSize()); })},
        {"font style", text([](TVLCustomLabel& t) { return QString::number(t.GetFontStyle()); })},
        {"font colour", text([](TVLCustomLabel& t) { return QString::number(t.Font().color); })},
        {"alignment", text([](TVLCustomLabel& t) { return QString::number(t.Alignment); })},
        {"layout", text([](TVLCustomLabel& t) { return QString::number(t.Layout); })},
        {"auto size",
         text([](TVLCustomLabel& t) { return QStringLiteral("%1/%2").arg(t.AutoSize).arg(t.WordWrap); })},
        {"line spacing", text([](TVLCustomLabel& t) { return QString::number(double(t.RowDist)); })},
        {"background",
         text([](TVLCustomLabel& t) { return QStringLiteral("%1/%2").arg(t.Transparent).arg(t.Color); })},
        {"fill", shape([](TVLGraphic& o) {
             return QStringLiteral("%1/%2").arg(o.Brush().color).arg(o.Brush().style);
         })},
        {"line colour", shape([](TVLGraphic& o) { return QString::number(o.Pen().Color); })},
        {"line style", shape([](TVLGraphic& o) { return QString::number(o.Pen().Style); })},
        {"line mode", shape([](TVLGraphic& o) { return QString::number(o.Pen().Mode); })},
        {"line width", shape([](TVLGraphic& o) {
             return QStringLiteral("%1/%2").arg(o.Pen().Width).arg(double(o.PenWidth()));
         })},
        {"barcode font",
         [](TVLGraphic& o) {
             auto* b = dynamic_cast<TVLBarcode*>(&o);
             return b ? QStringLiteral("%1/%2/%3")
                            .arg(b->BarcodeFont.name)
                            .arg(b->BarcodeFont.height)
                            .arg(b->BarcodeFont.style)
                      : QStringLiteral("-");
         }},
    };
    return probes;
}
using ProbeValues = std::map<std::string, QString>;
ProbeValues ReadProbes(TVLGraphic& o) {
    ProbeValues values;
    for (const StyleProbe& p : StyleProbes()) values[p.Name] = p.Read(o);
    return values;
}

// Every style command on mixed selections: each object takes only what the command names, as its
// own kind has it (a text's font size is not a shape's line colour, a text's background not a
// shape's brush), everything else of every object stays, and what changed is one step whose undo
// gives back the design's bytes and which marks the design modified; a command that changed no
// byte is no step and leaves the design unmodified.
TEST_F(UndoSteps, AStyleCommandChangesOnlyWhatItNamesOnEveryKindOfTheSelection) {
    const platform::TColor kYellow = platform::clYellow;
    struct Selection {
        const char* Name;
        std::vector<TObjectType> Kinds;
        std::function<void(const std::vector<TVLGraphic*>&)> Setup = {};
    };
    auto text = [](TVLGraphic* o) { return dynamic_cast<TVLCustomLabel*>(o); };
    const Selection selections[] = {
        {"text and shape", {otLabel, otRect}},
        {"shape and text", {otRect, otLabel}},
        {"two texts of different sizes",
         {otLabel, otLabel},
         [&](const std::vector<TVLGraphic*>& o) {
             text(o[0])->SetFontSize(10);
             text(o[1])->SetFontSize(20);
         }},
        {"line and text", {otLine, otLabel}},
        {"barcode and text", {otBarcode, otLabel}},
        {"text and barcode", {otLabel, otBarcode}},
        // The colour the command gives is the text's already: the rectangle must not pass for a change.
        {"red text and shape",
         {otLabel, otRect},
         [&](const std::vector<TVLGraphic*>& o) { text(o[0])->SetFontColor(platform::clRed); }},
    };
    struct Command {
        const char* Name;
        std::function<void()> Run;
        bool TextsOnly; // acts only when the first object is a text
        // What it names, with the value it gives; a fill names the first object's own fill.
        ProbeValues Named;
        ProbeValues NamedOnShapeFirst = {};
    };
    const Command commands[] = {
        {"font name",
         [this] { ApplyFontName(designer(), QStringLiteral("Liberation Serif")); },
         true,
         {{"font name", QStringLiteral("Liberation Serif")}}},
        {"font size",
         [this] { ApplyFontSize(designer(), QStringLiteral("24")); },
         true,
         {{"font size", QStringLiteral("24")}}},
        {"bold",
         [this] { ApplyFontStyle(designer(), true, false, false); },
         true,
         {{"font style", QString::number(platform::fsBold)}}},
        {"align right",
         [this] { ApplyAlignment(designer(), taRightJustify); },
         true,
         {{"alignment", QString::number(taRightJustify)}}},
        {"layout bottom",
         [this] { ApplyLayout(designer(), tlBottom); },
         true,
         {{"layout", QString::number(tlBottom)}}},
        {"auto size",
         [this] { ApplyAutoSize(designer(), true); },
         true,
         {{"auto size", QStringLiteral("1/0")}}},
        {"line spacing",
         [this] { StepLineSpacing(designer(), 50005); },
         true,
         {{"line spacing", QStringLiteral("0.5")}}},
        {"font colour",
         [this] { ApplyFontPanelColor(designer(), true, false, platform::clRed); },
         true,
         {{"font colour", QString::number(platform::clRed)}}},
        {"font page fill",
         [this] { ApplyFontPanelColor(designer(), false, true, kYellow); },
         false,
         {{"background", QStringLiteral("0/%1").arg(kYellow)}},
         {{"fill", QStringLiteral("%1/%2").arg(kYellow).arg(platform::bsSolid)}}},
        {"line colour",
         [this] { ApplyArrangePanelColor(designer(), true, false, platform::clRed); },
         false,
         {{"line colour", QString::number(platform::clRed)}}},
        {"arrange page fill",
         [this] { ApplyArrangePanelColor(designer(), false, true, kYellow); },
         false,
         {{"background", QStringLiteral("0/%1").arg(kYellow)}},
         {{"fill", QStringLiteral("%1/%2").arg(kYellow).arg(platform::bsSolid)}}},
    };
    for (const Selection& selection : selections) {
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(selection.Name) + ", " + command.Name);
            Prepare(selection.Kinds);
            const std::vector<TVLGraphic*> objects = designer().SelectedObjects();
            ASSERT_EQ(objects.size(), selection.Kinds.size());
            // Shapes with a dashed line in green over a blue fill, unlike every value given.
            for (TVLGraphic* o : objects) {
                if (text(o) != nullptr) continue;
                TVLGraphicPen pen = o->Pen();
                pen.Style = platform::psDash;
                pen.Color = platform::clGreen;
                o->SetPen(pen);
                o->SetBrush({platform::clBlue, platform::bsSolid});
            }
            if (selection.Setup) selection.Setup(objects);
            designer().SetModified(false);
            std::vector<ProbeValues> before;
            for (TVLGraphic* o : objects) before.push_back(ReadProbes(*o));
            const QByteArray bytes = Design();
            const int steps = Steps();

            command.Run();

            const bool firstIsText = text(objects[0]) != nullptr;
            const bool acts = firstIsText || !command.TextsOnly;
            const ProbeValues& named =
                firstIsText || command.NamedOnShapeFirst.empty() ? command.Named : command.NamedOnShapeFirst;
            for (std::size_t i = 0; i < objects.size(); ++i) {
                SCOPED_TRACE(i);
                for (auto& [probe, now] : ReadProbes(*objects[i])) {
                    SCOPED_TRACE(probe);
                    const auto give = named.find(probe);
                    if (acts && give != named.end() && now != QStringLiteral("-"))
                        EXPECT_EQ(now, give->second);
                    else
                        EXPECT_EQ(now, before[i][probe]);
                }
            }
            if (Design() == bytes) {
                EXPECT_EQ(Steps(), steps);
                EXPECT_FALSE(designer().Modified());
                continue;
            }
            EXPECT_TRUE(acts);
            ASSERT_EQ(Steps(), steps + 1);
            EXPECT_TRUE(designer().Modified());
            designer().Undo();
            EXPECT_EQ(Design(), bytes);
        }
    }
}

// Changes the first control of each sort the dialog shows, so OK has something to hand back; a
// chooser gets a listing (the folder listing its first folder, the track list a line).
void ChangeSomething(QDialog& dialog) {
    auto shown = [&dialog](QWidget* w) { return w->isVisibleTo(&dialog) && w->isEnabled(); };
    if (auto* folders = dynamic_cast<dialogs::TfrmDF*>(&dialog)) {
        folders->Tree->topLevelItem(0)->setCheckState(dialogs::kColumnName, Qt::Checked);
        folders->btnNextClick();
    }
    if (auto* tracks = dynamic_cast<dialogs::TfrmReadMP3*>(&dialog))
        tracks->memMP3Dsp->setPlainText(QStringLiteral(" 1. Track / Artist 0:01:00"));
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (shown(box)) {
            box->toggle();
            break;
        }
    for (QAbstractSpinBox* spin : dialog.findChildren<QAbstractSpinBox*>())
        if (shown(spin) && !spin->isReadOnly()) {
            spin->stepUp();
            break;
        }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (shown(edit) && !edit->isReadOnly() && edit->parent() != nullptr &&
            !qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) {
            // A digit changed in place keeps a code of digits valid.
            QString text = edit->text();
            if (!text.isEmpty() && text.back().isDigit())
                text.back() = QChar(u'0' + (text.back().digitValue() + 1) % 10);
            else
                text += QStringLiteral("9");
            edit->setText(text);
            break;
        }
}

// The property dialog's OK passes its values on only to objects of its object's family: a text's
// dialog leaves a shape's line and fill, a shape's dialog a text's font, as they were.
TEST_F(UndoSteps, APropertyDialogPassesItsValuesOnlyToObjectsOfItsFamily) {
    const std::vector<TObjectType> selections[] = {
        {otLabel, otRect}, {otRect, otLabel}, {otLine, otLabel}, {otLabel, otBarcode}, {otBarcode, otLabel}};
    for (const std::vector<TObjectType>& kinds : selections) {
        SCOPED_TRACE(testing::Message() << kinds[0] << "," << kinds[1]);
        Prepare(kinds);
        const std::vector<TVLGraphic*> objects = designer().SelectedObjects();
        ASSERT_EQ(objects.size(), 2U);
        TVLGraphicPen pen = objects[1]->Pen();
        pen.Style = platform::psDash;
        objects[1]->SetPen(pen);
        objects[1]->SetBrush({platform::clBlue, platform::bsSolid});
        auto recordOf = [](const TVLGraphic& o) {
            files::TStreamContent content;
            content.Objects = {&o};
            return files::ObjectStreamBytes(content, files::TStreamWriteOptions{});
        };
        const QByteArray second = recordOf(*objects[1]);
        const QByteArray bytes = Design();
        answers.Modal([](QDialog& dialog) {
            ChangeSomething(dialog);
            return int(QDialog::Accepted);
        });
        Trigger(QStringLiteral("popup.properties"));
        EXPECT_EQ(recordOf(*objects[1]), second);
        EXPECT_NE(Design(), bytes);
        ASSERT_EQ(Steps(), 1);
        designer().Undo();
        EXPECT_EQ(Design(), bytes);
    }
}

TEST_F(UndoSteps, EveryPropertyDialogsOkIsOneStepOrNoneWhenNothingChanged) {
    for (const dialogs::ObjectDialog& d : dialogs::ObjectDialogs()) {
        SCOPED_TRACE(static_cast<int>(d.kind));
        // A data field opens its dialog only on a design with a data link.
        if (d.kind == otData) continue;
        // OK fits a picture to its frame, and these frames do not fit their pictures yet: a change
        // of its own, one step. A chooser closed without a listing leaves its object as it was.
        const bool okChanges = d.kind == otImage;
        for (const bool change : {false, true}) {
            Prepare({d.kind, d.kind});
            int shown = 0;
            answers.Modal([&](QDialog& dialog) {
                ++shown;
                if (change) ChangeSomething(dialog);
                return int(QDialog::Accepted);
            });
            Check(change ? "changed" : "unchanged", change || okChanges ? 1 : 0,
                  [&] { Trigger(QStringLiteral("popup.properties")); });
            EXPECT_EQ(shown, 1);
        }
    }
}

// Each command run again on what it left changes nothing: no step, the design's bytes as they
// were, and the design is not marked modified by it.
TEST_F(UndoSteps, ACommandThatChangesNothingRecordsNoStep) {
    struct Case {
        const char* Name;
        std::vector<TObjectType> Kinds;
        std::function<void()> Run;
        std::function<void()> Setup = {};
        // Modified after a run that changed nothing (none is: the design is what was saved).
        bool MarksModified = false;
        // The first run changes nothing either.
        bool FirstChangesNothing = false;
    };
    auto trigger = [this](const char* name) { return [this, name] { Trigger(QString::fromLatin1(name)); }; };
    auto confirmed = [this](const char* name) {
        return [this, name] {
            answers.Modal([](QDialog&) { return int(QDialog::Accepted); });
            Trigger(QString::fromLatin1(name));
        };
    };
    // Millimetres between two screen pixels, as frames read from a file or fitted to a label have.
    auto offGrid = [this] {
        for (TVLGraphic* o : designer().SelectedObjects()) {
            if (auto* image = dynamic_cast<TVLImage*>(o)) image->FitMode = 2;
            o->SetObjectBounds(o->ObjectLeft() + 0.123L, o->ObjectTop() + 0.321L, o->ObjectWidth() + 0.17L,
                               o->ObjectHeight() + 0.29L);
        }
    };
    const Case cases[] = {
        {"font name", kTwoTexts, [this] { ApplyFontName(designer(), QStringLiteral("Liberation Serif")); }},
        {"font size", kTwoTexts, [this] { ApplyFontSize(designer(), QStringLiteral("24")); }},
        {"bold", kTwoTexts, [this] { ApplyFontStyle(designer(), true, false, false); }},
        {"align right", kTwoTexts, [this] { ApplyAlignment(designer(), taRightJustify); }},
        {"layout bottom", kTwoTexts, [this] { ApplyLayout(designer(), tlBottom); }},
        {"auto size", kTwoTexts, [this] { ApplyAutoSize(designer(), true); }},
        {"font colour", kTwoTexts, [this] { ApplyFontPanelColor(designer(), true, false, platform::clRed); }},
        {"text fill", kTwoTexts,
         [this] { ApplyFontPanelColor(designer(), false, true, platform::clYellow); }},
        {"line colour", kTwoRects,
         [this] { ApplyArrangePanelColor(designer(), true, false, platform::clRed); }},
        {"shape fill", kTwoRects,
         [this] { ApplyArrangePanelColor(designer(), false, true, platform::clBlue); }},
        {"align.11", kTwoTexts, trigger("align.11")},
        {"popup.sizeToLabel", kTwoRects, trigger("popup.sizeToLabel")},
        {"popup.centerToLabel", kTwoTexts, trigger("popup.centerToLabel")},
        {"picture dialog", kTwoPictures, confirmed("popup.properties")},
        {"picture dialog, frame off the pixels", kTwoPictures, confirmed("popup.properties"), offGrid, false,
         true},
        // Confirmed without a change, the design is still what was saved.
        {"rectangle dialog", kTwoRects, confirmed("popup.properties"), {}, false},
        {"folder listing chooser", {otDF, otDF}, confirmed("popup.properties"), {}, false, true},
        {"track list reader", {otAutoCD, otAutoCD}, confirmed("popup.properties"), {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Prepare(c.Kinds);
        if (c.Setup) c.Setup();
        const QByteArray first = Design();
        c.Run();
        if (c.FirstChangesNothing) {
            EXPECT_EQ(Steps(), 0);
            EXPECT_EQ(Design(), first);
        }
        designer().SetModified(false);
        const QByteArray before = Design();
        const int steps = Steps();
        c.Run();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Design(), before);
        EXPECT_EQ(designer().Modified(), c.MarksModified);
    }
}

// A property dialog opened while a text is edited in place: the edit and the dialog are one step,
// and one undo gives back the design from before the edit.
TEST_F(UndoSteps, APropertyDialogDuringAnInPlaceEditIsPartOfTheEditsStep) {
    Prepare({otLabel});
    designer().ClearSelection();
    auto* text = dynamic_cast<TVLCustomLabel*>(designer().Object(0));
    ASSERT_NE(text, nullptr);
    designer().AddToSelection(text);
    designer().MoveSelection(3, 0); // the older step a second undo takes
    const QByteArray moved = Design();
    const int steps = Steps();

    text->Execute(kExecuteStartEdit);
    ASSERT_TRUE(designer().Editing());
    ASSERT_NE(text->InPlaceEditor(), nullptr);
    text->InPlaceEditor()->setPlainText(QStringLiteral("edited in place"));
    int shown = 0;
    answers.Modal([&](QDialog& dialog) {
        ++shown;
        ChangeSomething(dialog);
        return int(QDialog::Accepted);
    });
    Trigger(QStringLiteral("popup.properties"));
    EXPECT_EQ(shown, 1);
    text->Execute(kExecuteEndEdit);
    ASSERT_FALSE(designer().Editing());
    EXPECT_NE(Design(), moved);
    ASSERT_EQ(Steps(), steps + 1);

    designer().Undo();
    EXPECT_EQ(Design(), moved);
    EXPECT_EQ(Steps(), steps);
    designer().Undo();
    EXPECT_EQ(Steps(), steps - 1);
    EXPECT_NE(Design(), moved);
}

// While a text is edited in place, "등록정보" reached by keys through the menu bar (Alt, then E and
// G; Alt+E, then G), by the mouse through the Edit menu, or from the object's pop-up: the menu
// takes the keys but the edit goes on, and the edit and the dialog are one step. Ended by a click
// elsewhere the edit is its own step, and a command after that one more.
class InPlaceEditSteps : public UndoSteps {
protected:
    TVLCustomLabel* text = nullptr;
    QByteArray moved;
    int steps = 0;

    void SetUp() override {
        UndoSteps::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testsupport::kPatienceMs));
    }
    // Double click, as the user does, and a few letters typed into the editor.
    void EditAndType() {
        Prepare({otLabel});
        designer().ClearSelection();
        text = dynamic_cast<TVLCustomLabel*>(designer().Object(0));
        ASSERT_NE(text, nullptr);
        designer().AddToSelection(text);
        designer().MoveSelection(3, 0); // the older step a second undo takes
        moved = Design();
        steps = Steps();
        const platform::GdiRect bounds = text->BoundsRect();
        QTest::mouseDClick(designer().Canvas(), Qt::LeftButton, {},
                           QPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
        ASSERT_TRUE(designer().Editing());
        ASSERT_NE(text->InPlaceEditor(), nullptr);
        ASSERT_TRUE(testsupport::WaitUntil([this] { return text->InPlaceEditor()->hasFocus(); }));
        QTest::keyClicks(text->InPlaceEditor(), QStringLiteral("typed"));
        ASSERT_TRUE(text->Caption.contains(QStringLiteral("typed")));
    }
    // A click on the surface away from every object.
    void ClickElsewhere() {
        QWidget* canvas = designer().Canvas();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->rect().bottomRight() - QPoint(4, 4));
    }
    QMenu* EditMenu() {
        QAction* properties = window->Command(QStringLiteral("mmProperties"));
        for (QAction* title : window->menuBar()->actions())
            if (title->menu() != nullptr && title->menu()->actions().contains(properties))
                return title->menu();
        return nullptr;
    }
    QMenu* ShownPopup() {
        QMenu* shown = nullptr;
        testsupport::WaitUntil([&shown] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return shown != nullptr;
        });
        return shown;
    }
};

TEST_F(InPlaceEditSteps, APropertyDialogReachedAnyWayIsPartOfTheEditsStep) {
    struct Case {
        const char* Name;
        std::function<void()> Open;
    };
    auto choose = [this](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_G);
    };
    const Case cases[] = {
        {"Alt, then E and G",
         [&] {
             QTest::keyClick(text->InPlaceEditor(), Qt::Key_Alt);
             ASSERT_TRUE(window->menuBar()->hasFocus());
             EXPECT_TRUE(designer().Editing());
             QTest::keyClick(window->menuBar(), Qt::Key_E);
             choose(ShownPopup());
         }},
        {"Alt+E, then G",
         [&] {
             QTest::keyClick(text->InPlaceEditor(), Qt::Key_E, Qt::AltModifier);
             choose(ShownPopup());
         }},
        {"the Edit menu by the mouse",
         [this] {
             QMenu* edit = EditMenu();
             ASSERT_NE(edit, nullptr);
             QMenuBar* bar = window->menuBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
             QMenu* shown = ShownPopup();
             ASSERT_EQ(shown, edit);
             QAction* properties = window->Command(QStringLiteral("mmProperties"));
             QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(properties).center());
         }},
        {"the object's pop-up", [this] { Trigger(QStringLiteral("popup.properties")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EditAndType();
        int shown = 0;
        answers.Modal([&](QDialog& dialog) {
            ++shown;
            EXPECT_TRUE(designer().Editing());
            ChangeSomething(dialog);
            return int(QDialog::Accepted);
        });
        c.Open();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(designer().Editing());
        ClickElsewhere();
        ASSERT_FALSE(designer().Editing());
        EXPECT_NE(Design(), moved);
        EXPECT_EQ(Steps(), steps + 1);
        designer().Undo();
        EXPECT_EQ(Design(), moved);
    }
}

TEST_F(InPlaceEditSteps, AnEditEndedByAClickElsewhereIsItsOwnStepAndACommandAfterItAnother) {
    EditAndType();
    ClickElsewhere();
    ASSERT_FALSE(designer().Editing());
    const QByteArray edited = Design();
    EXPECT_NE(edited, moved);
    EXPECT_EQ(Steps(), steps + 1);
    designer().AddToSelection(designer().Object(0));
    ApplyAlignment(designer(), taRightJustify);
    EXPECT_EQ(Steps(), steps + 2);
    designer().Undo(); // the alignment
    EXPECT_EQ(Design(), edited);
    designer().Undo(); // the edit
    EXPECT_EQ(Design(), moved);
}

// A design of 30 labels whose objects all lie on the common layer: deleting or cutting them all
// and undoing gives the file that was saved before, common layer and every label as they were.
TEST_F(UndoSteps, UndoingADeleteOfTheCommonLayerSavesTheSameDesign) {
    struct Case {
        const char* Name;
        std::vector<TObjectType> Common;
        const char* Command;
    };
    const std::vector<TObjectType> four = {otLabel, otRect, otImage, otEllipse};
    const Case cases[] = {
        {"four objects, delete", four, "mmDelete"},
        {"four objects, cut", four, "mmCut"},
        {"one barcode, delete", {otBarcode}, "mmDelete"},
        {"one barcode, cut", {otBarcode}, "mmCut"},
    };
    window->PaperTypes()->setCurrentText(QStringLiteral("Letter"));
    ApplySheet(QStringLiteral("8301"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        designer().ClearObjects();
        window->LabelPreview().SelectCommonLayer();
        ASSERT_EQ(designer().CurrentLabel(), 0);
        for (std::size_t i = 0; i < c.Common.size(); ++i) Add(c.Common[i], static_cast<int>(i));
        window->LabelPreview().SelectLabel(1);
        ASSERT_EQ(designer().CurrentLabel(), 1);
        ASSERT_EQ(designer().ObjectCount(), static_cast<int>(c.Common.size()));
        const QString before = user.Path(QStringLiteral("before.dgo"));
        QFile::remove(before);
        ASSERT_TRUE(SaveAs(before));
        // Twice: what the first undo brought back goes and comes back again.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Trigger(QStringLiteral("mmSelectAll"));
            Trigger(QString::fromLatin1(c.Command));
            ASSERT_EQ(designer().ObjectCount(), 0);
            Trigger(QStringLiteral("mmUndo"));
            ASSERT_EQ(designer().ObjectCount(), static_cast<int>(c.Common.size()));
            const QString after = user.Path(QStringLiteral("after.dgo"));
            QFile::remove(after);
            ASSERT_TRUE(SaveAs(after));
            EXPECT_EQ(apptest::ReadAll(after), apptest::ReadAll(before));
        }
    }
}

// A deletion whose objects cannot be saved for undo is refused with a message, as cutting them is.
TEST_F(UndoSteps, ADeleteThatCannotBeUndoneIsRefusedWithAMessage) {
    Prepare({otRect});
    TVLGraphic* plain = designer().AdoptObject(std::make_unique<TVLGraphic>(&designer().Model()));
    plain->SetObjectBounds(designer().Sheet().Left() + 40, designer().Sheet().Top() + 5, 5, 5);
    plain->SetVisible(true);
    designer().AddToSelection(plain);
    for (const char* command : {"popup.delete", "popup.cut"}) {
        SCOPED_TRACE(command);
        designer().SetModified(false);
        const int objects = designer().ObjectCount();
        const std::size_t messages = boxes.shown.size();
        Trigger(QString::fromLatin1(command));
        EXPECT_EQ(designer().ObjectCount(), objects);
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(designer().Modified());
        EXPECT_EQ(boxes.shown.size(), messages + 1);
    }
}

} // namespace
