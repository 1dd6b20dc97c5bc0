// The label-sheet preview bound to a designer: where it places the sheet and finds labels, drags
// that move or copy label designs through the label files, the pop-up commands, and the red frame
// of the label on the surface.
#include "common/langtext.h"
#include "designer/pvlabel.h"
#include "designer/thumbnail.h"
#include "designer/undorecorder.h"
#include "labelprintfixture.h"
#include "objects/image.h"
#include "objects/textcustomlabel.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "testsupport/smallfilesystem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace {

// 1 x 2 labels of 200 x 100 mm, 10 mm apart down.
TVLSheetInfo TwoLabels() {
    TVLSheetInfo s;
    s.SheetColor = platform::clWhite;
    s.LabelRows = 1;
    s.LabelCols = 2;
    s.LeftMargin = s.RightMargin = 5;
    s.TopMargin = 10;
    s.BottomMargin = 77;
    s.DistCols = 10;
    s.DistRows = 0;
    s.RoundWidth = s.RoundHeight = 0;
    return s;
}

class PvLabelTest : public SheetPrintTest {
protected:
    std::unique_ptr<TVLPvLabel> pv;
    platform::ScopedRecordingBoxes boxes;

    void SetUp() override {
        SheetPrintTest::SetUp();
        pv = std::make_unique<TVLPvLabel>();
        pv->resize(184, 240);
        Use(Sheet2x8());
    }

    void Use(const TVLSheetInfo& sheet) {
        UseSheet(sheet);
        designer->MultiLabel = true;
        designer->SetDesignKind(3);
        ASSERT_TRUE(designer->LabelDesigns().ShowLabel(1).Ok);
        pv->SetDesigner(designer.get());
        pv->SyncWithDesigner();
        const sheet::SheetPlacement place = pv->Placement();
        SetThumbnailBox(*designer, place.Width, place.Height);
    }

    // The centre pixel of label n as the preview shows it.
    QPoint centre(int n) const {
        if (pv->SheetInfo().MixedLabelCnt > 0) {
            const TVLMixPvLabelInfo& r = pv->MixedRects().at(static_cast<std::size_t>(n - 1));
            return {platform::RoundPixel((r.Left + r.Width / 2) * r.Scale) + r.OffsetX,
                    platform::RoundPixel((r.Top + r.Height / 2) * r.Scale) + r.OffsetY};
        }
        const platform::GdiRect r = rect(n);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    platform::GdiRect rect(int n) const {
        const TVLSheetInfo& s = pv->SheetInfo();
        return sheet::SheetRectPx(pv->Placement(),
                                  sheet::LabelRectMm(s, (n - 1) % s.LabelRows, (n - 1) / s.LabelRows));
    }

    std::optional<QByteArray> bytes(int n) const {
        const QByteArray stream = designer->LabelDesigns().Stream(n);
        return stream.isEmpty() ? std::nullopt : std::optional<QByteArray>(stream);
    }

    // Press on one place, move over others, release on the last (ctrl held during the moves).
    void drag(Qt::MouseButton button, const std::vector<QPoint>& path, bool ctrl) {
        pv->LabelMouseDown(button, path.front().x(), path.front().y());
        for (std::size_t i = 1; i < path.size(); ++i)
            pv->LabelMouseMove(button, path[i].x(), path[i].y(), ctrl ? Qt::ControlModifier : Qt::NoModifier);
        pv->LabelMouseUp(button, path.back().x(), path.back().y());
    }
    void rightClick(int n) { drag(Qt::RightButton, {centre(n)}, false); }

    QRgb pixel(QPoint p) {
        const QImage image = pv->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.pixel(p) & 0xFFFFFF;
    }
};

TEST_F(PvLabelTest, PlacementAndHitTestingFollowTheControlsShape) {
    struct Case {
        QSize size;
        sheet::SheetPlacement expected;
    };
    const Case cases[] = {
        // Tall enough: the paper fills the height, centred across.
        {{184, 240}, {7, 0, 167, 237, 167 / 210.0L}},
        // Too narrow: the paper fills the width, centred down.
        {{100, 300}, {0, 80, 97, 137, 97 / 210.0L}},
        // Wide: the height decides, centred across.
        {{400, 240}, {115, 0, 167, 237, 167 / 210.0L}},
    };
    for (const Case& c : cases) {
        pv->resize(c.size);
        EXPECT_EQ(pv->Placement(), c.expected) << c.size.width() << " x " << c.size.height();
        for (int n = 1; n <= 16; ++n) EXPECT_EQ(pv->LabelAt(centre(n).x(), centre(n).y()), n);
        EXPECT_EQ(pv->LabelAt(c.expected.X0 + 1, c.expected.Y0 + 1), -1); // the top margin
    }
    pv->resize(184, 240);
    // The second column of the third row of a 2 x 8 sheet.
    const platform::GdiRect six = rect(6);
    EXPECT_EQ(pv->LabelAt(six.left + 2, six.top + 2), 6);
    // Labels that touch: their shared edge belongs to the first label found.
    TVLSheetInfo touching = Sheet2x8();
    touching.DistRows = 0;
    touching.DistCols = 0;
    Use(touching);
    const platform::GdiRect one = rect(1);
    ASSERT_EQ(one.right, rect(2).left);
    EXPECT_EQ(pv->LabelAt(one.right, one.top + 3), 1);
    EXPECT_EQ(pv->LabelAt(one.right + 1, one.top + 3), 2);
    EXPECT_EQ(pv->LabelAt(one.left + 3, one.bottom), 1);
    EXPECT_EQ(pv->LabelAt(one.left + 3, one.bottom + 1), 3);
}

TEST_F(PvLabelTest, SheetsBeyondTheDesignersLimitHaveNoLabelsToChoose) {
    TVLSheetInfo big = Sheet2x8();
    big.DistRows = big.DistCols = 0;
    big.LabelRows = 20;
    big.LabelCols = 25; // 500 labels: the most the designer keeps
    pv->SetSheetInfo(big);
    EXPECT_EQ(pv->LabelAt(centre(500).x(), centre(500).y()), 500);
    big.LabelCols = 30; // 600
    pv->SetSheetInfo(big);
    EXPECT_EQ(pv->LabelAt(centre(1).x(), centre(1).y()), -1);
    EXPECT_EQ(pv->LabelAt(centre(600).x(), centre(600).y()), -1);
}

// A drag from label 3 (with a design) over label 4; labels 3 and 5 hold designs.
TEST_F(PvLabelTest, DragsMoveOrCopyDesignsThroughTheLabelFiles) {
    constexpr int kOutside = -1;
    struct Case {
        const char* name;
        std::vector<int> path; // labels pressed, passed and released on (kOutside: the top margin)
        bool ctrl;
        std::deque<int> answers;
        int questions;
        int current;
        bool content3;
        std::optional<int> holdsThree; // the label that must now hold 3's design
        bool fiveKept;
    };
    const Case cases[] = {
        {"move onto an empty label", {3, 4}, false, {}, 0, 1, false, 4, true},
        {"copy onto an empty label", {3, 4}, true, {}, 0, 1, true, 4, true},
        {"move declined", {3, 4, 5}, false, {platform::IDNO}, 1, 1, true, std::nullopt, true},
        {"copy over a design", {3, 5}, true, {platform::IDYES}, 1, 1, true, 5, false},
        {"back to the start selects", {3, 4, 3}, false, {}, 0, 3, true, std::nullopt, true},
        {"released outside every label", {3, 4, kOutside}, true, {}, 0, 1, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        designer->ClearObjects();
        designer->LabelDesigns().Clear();
        WriteLabel(3, otRect, 1, 1);
        WriteLabel(5, otEllipse, 2, 2);
        const QByteArray three = *bytes(3);
        const QByteArray five = *bytes(5);
        boxes.boxes.shown.clear();
        boxes.boxes.answers = c.answers;

        std::vector<QPoint> points;
        for (int n : c.path) points.push_back(n == kOutside ? QPoint(pv->Placement().X0 + 2, 2) : centre(n));
        drag(Qt::LeftButton, points, c.ctrl);

        EXPECT_EQ(pv->DragMode(), -1);
        ASSERT_EQ(static_cast<int>(boxes.boxes.shown.size()), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(boxes.boxes.shown[0].text, GetLangText(34));
            EXPECT_EQ(boxes.boxes.shown[0].title, QStringLiteral("질의"));
        }
        EXPECT_EQ(designer->CurrentLabel(), c.current);
        EXPECT_EQ(designer->LabelHasContent(3), c.content3);
        if (c.holdsThree) {
            EXPECT_EQ(bytes(*c.holdsThree), three);
            EXPECT_FALSE(designer->LabelThumbnail(*c.holdsThree).isNull());
        } else {
            EXPECT_FALSE(designer->LabelHasContent(4));
        }
        if (c.fiveKept) {
            EXPECT_EQ(bytes(5), five);
        }
    }
}

// The shown label's drawing not yet in the document is a design all the same: a copy onto it asks.
TEST_F(PvLabelTest, ACopyOntoTheShownLabelAsksWhileItsDrawingIsOnTheSurfaceOnly) {
    WriteLabel(3, otRect, 1, 1);
    ASSERT_EQ(designer->CurrentLabel(), 1);
    ASSERT_FALSE(designer->LabelHasContent(1));
    TVLGraphic* drawn = designer->AdoptObject(designer->CreateObject(otEllipse));
    drawn->SetObjectBounds(designer->Sheet().Left() + 2, designer->Sheet().Top() + 2, 5, 5);
    drawn->LayerTag = 10001;
    boxes.boxes.shown.clear();
    boxes.boxes.answers = {platform::IDNO};

    drag(Qt::LeftButton, {centre(3), centre(1)}, true);

    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, GetLangText(34));
    ASSERT_EQ(designer->ObjectCount(), 1);
    EXPECT_EQ(designer->Object(0)->ObjectType(), otEllipse);
}

TEST_F(PvLabelTest, DragWithoutDesignOrWithoutAcceptingChangesNothing) {
    WriteLabel(3, otRect, 1, 1);
    drag(Qt::LeftButton, {centre(2), centre(4)}, false); // label 2 has no design: no drag
    EXPECT_FALSE(designer->LabelHasContent(4));
    EXPECT_EQ(designer->CurrentLabel(), 1);
    pv->SetAcceptLabelChange(false);
    drag(Qt::LeftButton, {centre(3), centre(4)}, false);
    EXPECT_FALSE(designer->LabelHasContent(4));
    drag(Qt::LeftButton, {centre(3)}, false);
    EXPECT_EQ(designer->CurrentLabel(), 1);
}

TEST_F(PvLabelTest, CutThenPasteMovesAndLaterPastesCopyTheMovedDesign) {
    WriteLabel(3, otRect, 1, 1);
    const QByteArray three = *bytes(3);
    rightClick(3);
    EXPECT_EQ(pv->ContextLabel(), 3);
    EXPECT_EQ(designer->CurrentLabel(), 3);
    EXPECT_EQ(pv->ContextFlags(), TVLPvLabel::kCanCut | TVLPvLabel::kCanCopy | TVLPvLabel::kCanDelete);
    pv->CutLabelDesign();

    rightClick(5);
    EXPECT_EQ(pv->ContextFlags(), TVLPvLabel::kCanPaste);
    pv->PasteLabelDesign();
    EXPECT_FALSE(designer->LabelHasContent(3));
    EXPECT_EQ(bytes(5), three);
    EXPECT_EQ(designer->ObjectCount(), 1); // label 5 is on the surface with its new design

    rightClick(7);
    EXPECT_EQ(pv->CutSource(), -1); // label 3 lost its design
    EXPECT_EQ(pv->CopySource(), 5);
    pv->PasteLabelDesign();
    EXPECT_TRUE(designer->LabelHasContent(5));
    EXPECT_TRUE(designer->LabelHasContent(7));
    EXPECT_EQ(bytes(7), bytes(5));
    EXPECT_EQ(designer->CurrentLabel(), 7);
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_TRUE(boxes.boxes.shown.empty());

    // Outside every label there is no context label, so the pop-up does not open.
    drag(Qt::RightButton, {QPoint(1, 1)}, false);
    EXPECT_EQ(pv->ContextLabel(), -1);
    EXPECT_EQ(pv->ContextFlags(), 0);
}

// A label file that cannot be written (a disk full at once, or part of the way through the file)
// stops nothing and loses nothing: the switch goes ahead, the design stays in the document, and the
// user is told once, in Korean, with the file and the real cause.
TEST_F(PvLabelTest, ALabelFileThatCannotBeWrittenIsToldOnceAndLosesNothing) {
    for (const int keep : {0, 2}) {
        SCOPED_TRACE(keep);
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0700");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        designer->ClearObjects();
        designer->TempFolder = disk.Path() + u'/';
        ASSERT_TRUE(disk.FillBlocks(keep));
        boxes.boxes.shown.clear();
        auto* text = static_cast<TVLCustomLabel*>(AddOnSurface(otLabel, 10001, 1, 1));
        text->Caption = QString(20000, u'가'); // larger than the blocks left
        pv->SelectLabel(2);
        EXPECT_EQ(designer->CurrentLabel(), 2);
        EXPECT_EQ(designer->ObjectCount(), 0);
        // Back on label 1 its design is whole; the failure was told once.
        pv->SelectLabel(1);
        ASSERT_EQ(designer->ObjectCount(), 1);
        EXPECT_EQ(static_cast<TVLCustomLabel*>(designer->Object(0))->Caption, QString(20000, u'가'));
        ASSERT_EQ(boxes.boxes.shown.size(), 1U);
        const QString& told = boxes.boxes.shown[0].text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("라벨 "))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("임시 파일을 쓰지 못했습니다. 디자인은 그대로 남아 있고 "
                                                 "저장하면 파일에 모두 들어갑니다.")))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("디스크 공간이 부족합니다."))) << told.toStdString();
    }
}

TEST_F(PvLabelTest, DeletingTheShownLabelsDesignEmptiesTheSurfaceForGood) {
    WriteLabel(2, otRect, 1, 1);
    pv->SelectLabel(2);
    ASSERT_EQ(designer->ObjectCount(), 1);
    rightClick(2);
    boxes.boxes.answers = {platform::IDNO};
    pv->DeleteLabelDesign();
    EXPECT_TRUE(designer->LabelHasContent(2));
    EXPECT_EQ(designer->ObjectCount(), 1);

    boxes.boxes.answers = {platform::IDYES};
    pv->DeleteLabelDesign();
    EXPECT_EQ(boxes.boxes.shown.back().text, GetLangText(36));
    EXPECT_FALSE(designer->LabelHasContent(2));
    EXPECT_EQ(designer->ObjectCount(), 0);
    // Leaving and coming back does not bring it back.
    pv->SelectLabel(1);
    pv->SelectLabel(2);
    EXPECT_FALSE(designer->LabelHasContent(2));
    EXPECT_EQ(designer->ObjectCount(), 0);
}

// Every label-sheet command writes the surface into its label files first: an unsaved edit of the
// common layer always survives, one of the label's own goes with its design wherever the command
// puts it, and only a design the user agreed to replace is gone.
TEST_F(PvLabelTest, EveryLabelSheetCommandKeepsTheUnsavedEditOnTheSurface) {
    constexpr long double kCommonAt = 3, kCommonMoved = 13, kOneAt = 1, kOneMoved = 21, kThreeAt = 2;
    constexpr char kOne = 'o', kThree = 't', kNone = '-';
    struct Case {
        const char* name;
        std::function<void()> before; // runs before the edit
        std::function<void()> run;
        std::deque<int> answers;
        std::map<int, char> holds; // whose design each label holds afterwards
    };
    const auto dragFrom = [this](int from, int to, bool ctrl) {
        drag(Qt::LeftButton, {centre(from), centre(to)}, ctrl);
    };
    const Case cases[] = {
        {"지우기 on the current label",
         {},
         [&] {
             rightClick(1);
             pv->DeleteLabelDesign();
         },
         {platform::IDYES},
         {{1, kNone}, {3, kThree}}},
        {"붙여넣기 of a copy onto the current label",
         [&] {
             rightClick(3);
             pv->CopyLabelDesign();
             rightClick(1);
         },
         [&] {
             rightClick(1);
             pv->PasteLabelDesign();
         },
         {platform::IDYES},
         {{1, kThree}, {3, kThree}}},
        {"붙여넣기 of a cut onto the current label",
         [&] {
             rightClick(3);
             pv->CutLabelDesign();
             rightClick(1);
         },
         [&] {
             rightClick(1);
             pv->PasteLabelDesign();
         },
         {platform::IDYES},
         {{1, kThree}, {3, kNone}}},
        {"drag onto the current label",
         {},
         [&] { dragFrom(3, 1, false); },
         {platform::IDYES},
         {{1, kThree}, {3, kNone}}},
        {"ctrl-drag onto the current label",
         {},
         [&] { dragFrom(3, 1, true); },
         {platform::IDYES},
         {{1, kThree}, {3, kThree}}},
        {"drag between other labels",
         {},
         [&] { dragFrom(3, 5, false); },
         {},
         {{1, kOne}, {3, kNone}, {5, kThree}}},
        {"drag the current label away", {}, [&] { dragFrom(1, 5, false); }, {}, {{1, kNone}, {5, kOne}}},
        {"ctrl-drag the current label away", {}, [&] { dragFrom(1, 5, true); }, {}, {{1, kOne}, {5, kOne}}},
        {"cut the current label, paste on another",
         {},
         [&] {
             rightClick(1);
             pv->CutLabelDesign();
             rightClick(5);
             pv->PasteLabelDesign();
         },
         {},
         {{1, kNone}, {5, kOne}}},
        {"copy the current label, paste on another",
         {},
         [&] {
             rightClick(1);
             pv->CopyLabelDesign();
             rightClick(5);
             pv->PasteLabelDesign();
         },
         {},
         {{1, kOne}, {5, kOne}}},
        {"전체 붙여넣기",
         {},
         [&] { pv->CopyToAllLabels(true); },
         {platform::IDYES},
         {{1, kOne}, {3, kOne}, {5, kOne}, {16, kOne}}},
    };
    for (const bool commonEdit : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (commonEdit ? ", common layer edited" : ", label edited"));
            designer->ClearObjects();
            designer->LabelDesigns().Clear();
            ASSERT_TRUE(designer->LabelDesigns().SetCommonLayerUnder(true).Ok);
            {
                std::unique_ptr<TVLGraphic> common = designer->CreateObject(otEllipse);
                common->SetObjectBounds(designer->Sheet().Left() + kCommonAt, designer->Sheet().Top() + 3, 10,
                                        5);
                common->LayerTag = 1;
                ASSERT_TRUE(designer->LabelDesigns().PutObjects(0, {common.get()}));
            }
            WriteLabel(1, otRect, kOneAt, 1);
            WriteLabel(3, otEllipse, kThreeAt, 2);
            ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
            ASSERT_EQ(designer->ObjectCount(), 2);
            if (c.before) c.before();
            ASSERT_EQ(designer->CurrentLabel(), 1);
            // The edit, on the surface only.
            for (TVLGraphic* o : designer->Objects())
                if ((o->LayerTag == 1) == commonEdit)
                    o->SetObjectBounds(designer->Sheet().Left() + (commonEdit ? kCommonMoved : kOneMoved),
                                       o->ObjectTop(), o->ObjectWidth(), o->ObjectHeight());
            designer->SetModified(false);
            boxes.boxes.shown.clear();
            boxes.boxes.answers = c.answers;

            c.run();
            EXPECT_TRUE(boxes.boxes.answers.empty());
            EXPECT_TRUE(designer->Modified());

            // What a save would write now.
            const designer::TLabelReads reads = designer->LabelDesigns().Read();
            const auto lefts = [&](int label) {
                std::vector<long double> at;
                const files::TStreamRead read = reads.Objects(label, false);
                EXPECT_TRUE(read.Ok);
                for (const auto& o : read.Stream.Objects)
                    at.push_back(o->ObjectLeft() - designer->Sheet().Left());
                return at;
            };
            EXPECT_EQ(lefts(0), std::vector<long double>{commonEdit ? kCommonMoved : kCommonAt});
            for (const auto& [label, whose] : c.holds) {
                SCOPED_TRACE(label);
                std::vector<long double> expected;
                if (whose == kOne) expected = {commonEdit ? kOneAt : kOneMoved};
                if (whose == kThree) expected = {kThreeAt};
                EXPECT_EQ(designer->LabelHasContent(label), whose != kNone);
                if (whose != kNone) {
                    EXPECT_EQ(lefts(label), expected);
                }
            }
            // The surface shows the current label's design over the common layer, as saved.
            const files::TStreamRead shown = reads.Objects(designer->CurrentLabel(), true);
            EXPECT_EQ(static_cast<int>(shown.Stream.Objects.size()), designer->ObjectCount());
        }
    }
}

TEST_F(PvLabelTest, PasteToAllCopiesTheCurrentLabelOntoTheOthersOnly) {
    Use(TwoLabels());
    WriteLabel(0, otEllipse, 3, 3);
    ASSERT_TRUE(designer->CommonLayerActive());
    WriteLabel(1, otRect, 1, 1);
    ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
    pv->SelectLabel(2);
    pv->SelectLabel(1);
    ASSERT_EQ(designer->ObjectCount(), 2);
    const QByteArray common = *bytes(0);

    pv->CopyToAllLabels(true);
    EXPECT_TRUE(boxes.boxes.shown.empty()); // nothing to overwrite
    EXPECT_EQ(bytes(2), bytes(1));
    EXPECT_EQ(bytes(0), common);

    // A label with a design: asked first; No keeps it.
    WriteLabel(2, otEllipse, 9, 9);
    const QByteArray two = *bytes(2);
    boxes.boxes.answers = {platform::IDNO};
    pv->CopyToAllLabels(true);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, GetLangText(35));
    EXPECT_EQ(bytes(2), two);
}

TEST_F(PvLabelTest, ConfirmedDropOnAMixedSheetCopiesTheDesign) {
    Use(MixedPair(QStringLiteral("1")));
    ASSERT_EQ(pv->MixedRects().size(), 2u);
    WriteLabel(1, otRect, 1, 1);
    WriteLabel(2, otEllipse, 2, 2);
    const QByteArray one = *bytes(1);
    ASSERT_TRUE(designer->LabelDesigns().ShowLabel(2).Ok);
    boxes.boxes.answers = {platform::IDYES};
    drag(Qt::LeftButton, {centre(1), centre(2)}, true);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(bytes(2), one);
    EXPECT_EQ(designer->ObjectCount(), 1); // label 2 on the surface shows its new design
}

TEST_F(PvLabelTest, MixedListsDifferingOnlyInHoleRoundingAreTaken) {
    TVLSheetInfo s = MixedPair(QStringLiteral("1"));
    s.MixedLabelInfo.HoleTypes = QStringLiteral("1/");
    s.MixedLabelInfo.HoleWidths = s.MixedLabelInfo.HoleHeights = QStringLiteral("20/");
    pv->SetSheetInfo(s);
    TVLMixLBLInfo rounder = s.MixedLabelInfo;
    rounder.HoleRoundWidths = rounder.HoleRoundHeights = QStringLiteral("5/");
    const QImage before = pv->grab().toImage();
    pv->SetMixedLabelInfo(rounder);
    EXPECT_EQ(pv->MixedLabelInfo(), rounder);
    EXPECT_NE(pv->grab().toImage(), before);
}

TEST_F(PvLabelTest, TheLabelOnTheSurfaceHasARedFrameAndTheCommonLayerOneRoundAll) {
    Use(TwoLabels());
    const platform::GdiRect one = rect(1);
    const platform::GdiRect two = rect(2);
    const QPoint oneBottom((one.left + one.right) / 2, one.bottom - 1);
    const QPoint twoTop((two.left + two.right) / 2, two.top);
    const QPoint gapAtLeft(one.left, (one.bottom + two.top) / 2);
    constexpr QRgb kRed = 0xFF0000;

    EXPECT_EQ(pixel(oneBottom), kRed);
    EXPECT_NE(pixel(twoTop), kRed);
    EXPECT_NE(pixel(gapAtLeft), kRed);

    pv->SelectCommonLayer();
    EXPECT_EQ(designer->CurrentLabel(), 0);
    EXPECT_EQ(designer->LayerTagBase(), 1);
    EXPECT_NE(pixel(oneBottom), kRed);
    EXPECT_NE(pixel(twoTop), kRed);
    EXPECT_EQ(pixel(gapAtLeft), kRed);

    // Back on a label, what is drawn belongs to that label.
    pv->SelectLabel(2);
    EXPECT_EQ(designer->LayerTagBase(), 10001);
    EXPECT_EQ(pixel(twoTop), kRed);
}

} // namespace

namespace {

// The document as a save would write it: every label's stream, the surface put in first.
std::vector<QByteArray> Document(TVLDesigner& d) {
    EXPECT_TRUE(d.LabelDesigns().CommitSurface());
    std::vector<QByteArray> streams;
    for (int n = 0; n <= 16; ++n) streams.push_back(d.LabelDesigns().Stream(n));
    return streams;
}

// Each label-sheet command is one step: Ctrl+Z takes it back whole, every label's bytes and the
// label on the surface as they were just before it, the unsaved edit on the surface included.
TEST_F(PvLabelTest, UndoTakesEveryLabelSheetCommandBackWhole) {
    struct Case {
        const char* name;
        std::function<void()> before; // what the user did before the command (not undone)
        std::function<void()> run;
        std::deque<int> answers;
    };
    const Case cases[] = {
        {"paste to all", {}, [&] { pv->CopyToAllLabels(true); }, {platform::IDYES}},
        {"ctrl-drag copy over a design",
         {},
         [&] {
             drag(Qt::LeftButton, {centre(3), centre(4)}, true);
         },
         {platform::IDYES}},
        {"drag move onto an empty label",
         {},
         [&] {
             drag(Qt::LeftButton, {centre(3), centre(6)}, false);
         },
         {}},
        {"cut and paste over a design",
         [&] {
             rightClick(3);
             pv->CutLabelDesign();
             rightClick(4);
         },
         [&] { pv->PasteLabelDesign(); },
         {platform::IDYES}},
        {"copy and paste onto an empty label",
         [&] {
             rightClick(1);
             pv->CopyLabelDesign();
             rightClick(7);
         },
         [&] { pv->PasteLabelDesign(); },
         {}},
        {"delete", [&] { rightClick(4); }, [&] { pv->DeleteLabelDesign(); }, {platform::IDYES}},
        {"sheet change",
         {},
         [&] {
             TVLSheetInfo smaller = Sheet2x8();
             smaller.LabelCols = 1;
             designer->LabelDesigns().ChangeSheet([&] { designer->SetSheetInfo(smaller); });
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        designer->SetSheetInfo(Sheet2x8());
        designer->ClearObjects();
        designer->LabelDesigns().Clear();
        WriteLabel(1, otRect, 1, 1);
        WriteLabel(4, otEllipse, 2, 2);
        ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
        pv->SelectLabel(3);
        // Drawn on label 3 and not yet in the document.
        AddOnSurface(otRect, 10001, 5, 5);
        designer->SetModified(true);
        if (c.before) c.before();
        const std::vector<QByteArray> before = Document(*designer);
        const int current = designer->CurrentLabel();
        const TVLSheetInfo sheet = designer->SheetInfo();
        boxes.boxes.answers = c.answers;

        c.run();
        EXPECT_TRUE(boxes.boxes.answers.empty());
        ASSERT_NE(Document(*designer), before);

        designer->Undo();
        EXPECT_EQ(Document(*designer), before);
        EXPECT_EQ(designer->CurrentLabel(), current);
        EXPECT_TRUE(designer->SheetInfo() == sheet);
        // The surface shows the label as the document holds it.
        const designer::TLabelReads reads = designer->LabelDesigns().Read();
        EXPECT_EQ(static_cast<int>(reads.Objects(current, true).Stream.Objects.size()),
                  designer->ObjectCount());
        // Nothing further to take back: the switches before the command kept no steps.
        designer->Undo();
        EXPECT_EQ(Document(*designer), before);
    }
}

// Undo after a command takes back the surface's own edits first, then the command.
TEST_F(PvLabelTest, UndoTakesTheEditsAfterACommandFirst) {
    designer->SetRecorder(std::make_unique<designer::TVLUndoRecorder>(designer->Model()));
    WriteLabel(1, otRect, 1, 1);
    ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
    const std::vector<QByteArray> before = Document(*designer);
    boxes.boxes.answers = {platform::IDYES};
    pv->CopyToAllLabels(true);
    const std::vector<QByteArray> pasted = Document(*designer);
    designer->AddObject(otEllipse, {10, 10, 40, 30});
    ASSERT_EQ(designer->ObjectCount(), 2);
    ASSERT_EQ(designer->LabelDesigns().UndoStepCount(), 1);
    ASSERT_EQ(designer->Recorder().StepCount(), 1);
    designer->Undo();
    ASSERT_EQ(designer->Recorder().StepCount(), 0);
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_EQ(Document(*designer), pasted);
    designer->Undo();
    EXPECT_EQ(Document(*designer), before);
}

// Labels the user agreed to leave out on a sheet change are gone for good: a larger sheet after it
// does not bring them back, and a cut one is no longer offered for pasting.
TEST_F(PvLabelTest, LabelsDroppedOnASheetChangeStayDropped) {
    WriteLabel(1, otRect, 1, 1);
    WriteLabel(4, otEllipse, 2, 2);
    ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
    rightClick(4);
    pv->CutLabelDesign();
    rightClick(1);
    EXPECT_TRUE(pv->ContextFlags() & TVLPvLabel::kCanPaste);

    TVLSheetInfo two = Sheet2x8();
    two.LabelCols = 1;
    ASSERT_TRUE(designer->LabelDesigns().ChangeSheet([&] { designer->SetSheetInfo(two); }).Ok);
    pv->SyncWithDesigner();
    EXPECT_FALSE(designer->LabelHasContent(4));
    rightClick(2);
    EXPECT_FALSE(pv->ContextFlags() & TVLPvLabel::kCanPaste);

    ASSERT_TRUE(designer->LabelDesigns().ChangeSheet([&] { designer->SetSheetInfo(Sheet2x8()); }).Ok);
    pv->SyncWithDesigner();
    EXPECT_FALSE(designer->LabelHasContent(4));
    std::vector<files::TLabelEntry> entries;
    ASSERT_TRUE(designer->LabelDesigns().CollectEntries(entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Label, 1);
    rightClick(5);
    EXPECT_FALSE(pv->ContextFlags() & TVLPvLabel::kCanPaste);
}

// A label file that cannot be read (a folder at its path) or written (a folder that takes no
// files) loses no label: switching, every command, printing and saving work on the document. The
// write failure is told once.
TEST_F(PvLabelTest, ALabelFileThatCannotBeReadOrWrittenLosesNoLabel) {
    WriteLabel(1, otRect, 1, 1);
    WriteLabel(4, otEllipse, 2, 2);
    ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
    const QByteArray four = designer->LabelDesigns().Stream(4);
    const QString file = designer->LabelFileName(4);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    pv->SelectLabel(4);
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_TRUE(boxes.boxes.shown.empty());
    pv->SelectLabel(1);
    designer->AddObject(otEllipse, {10, 10, 40, 30});
    QDir(file).removeRecursively();
    EXPECT_EQ(designer->LabelDesigns().Stream(4), four);

    // Now nothing can be written at all: the folder lies below a plain file.
    const QString folder = designer->TempFolder;
    QFile plain(folder + QStringLiteral("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    designer->TempFolder = plain.fileName() + QStringLiteral("/Temp/");
    boxes.boxes.shown.clear();
    boxes.boxes.answers = {platform::IDYES};
    pv->CopyToAllLabels(true);
    pv->SelectLabel(4);
    pv->SelectLabel(1);
    const TSheetPrintResult printed = Render();
    designer->TempFolder = folder;
    EXPECT_TRUE(printed.Ok) << printed.Error.toStdString();
    EXPECT_EQ(CountPerLabel(Recorded(kPrintRectangle), Sheet2x8()).size(), 16u);
    std::size_t told = 0;
    for (const auto& box : boxes.boxes.shown)
        if (box.text.contains(QStringLiteral("임시 파일을 쓰지 못했습니다"))) ++told;
    EXPECT_EQ(told, 1u);
    std::vector<files::TLabelEntry> entries;
    ASSERT_TRUE(designer->LabelDesigns().CollectEntries(entries));
    EXPECT_EQ(entries.size(), 16u);
    // Written again once the folder takes files: the files follow the document.
    ASSERT_TRUE(designer->LabelDesigns().CommitSurface());
    QFile written(designer->LabelFileName(16));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), designer->LabelDesigns().Stream(16));
}

// A label left out of the print is named, and the result is not Ok.
TEST_F(PvLabelTest, APrintThatLeavesALabelOutNamesIt) {
    WriteLabel(1, otRect, 1, 1);
    designer->LabelDesigns().PutStream(3, QByteArray::fromHex("2f01ff"));
    const TSheetPrintResult result = Render();
    EXPECT_TRUE(result.Rendered);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.LabelsLeftOut, std::vector<int>{3});
    EXPECT_TRUE(result.Error.contains(QStringLiteral("라벨 3"))) << result.Error.toStdString();
    EXPECT_EQ(CountPerLabel(Recorded(kPrintRectangle), Sheet2x8()), (std::map<int, int>{{1, 1}}));
}

// Modified is what the document is: a picture changed on the surface is a change, a label only
// looked at is none, and a change taken back leaves nothing to save.
TEST_F(PvLabelTest, ModifiedIsWhetherTheDocumentDiffersFromWhatWasSaved) {
    WriteLabel(1, otRect, 1, 1);
    WriteLabel(3, otEllipse, 2, 2);
    TVLGraphic* picture = AddOnSurface(otImage, 10001, 20, 2, 8, 8);
    designer->SetModified(false);
    EXPECT_FALSE(designer->Modified());
    pv->SelectLabel(3);
    pv->SelectLabel(1);
    EXPECT_FALSE(designer->Modified());

    picture = designer->Object(designer->ObjectCount() - 1);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    // What 이미지 파일 변경 leaves behind: the picture alone changed, nobody told.
    static_cast<TVLImage*>(picture)->SetPicture(*TVLPicture::FromData(png));
    EXPECT_TRUE(designer->Modified());

    designer->SetModified(false);
    boxes.boxes.answers = {platform::IDYES};
    pv->CopyToAllLabels(true);
    EXPECT_TRUE(designer->Modified());
    designer->Undo();
    EXPECT_FALSE(designer->Modified());
}

// Two labels of a mixed sheet, each of its own size.
TVLSheetInfo MixedTwoSizes() {
    TVLSheetInfo s = MixedPair(QStringLiteral("1"));
    s.MixedLabelInfo.LabelTypes = QStringLiteral("1/1/");
    s.MixedLabelInfo.Tops = QStringLiteral("10/10/");
    s.MixedLabelInfo.Widths = QStringLiteral("90/60/");
    s.MixedLabelInfo.Heights = QStringLiteral("40/30/");
    return s;
}

// Which label of a mixed sheet the surface shows is where the user is, not a change of the design:
// looking at another label leaves nothing to save, and the label's own size follows every place
// command and its undo.
TEST_F(PvLabelTest, TheShownLabelOfAMixedSheetIsAPlaceNotAChange) {
    Use(MixedTwoSizes());
    WriteLabel(1, otRect, 1, 1);
    ASSERT_TRUE(designer->LabelDesigns().ShowCurrentLabel());
    designer->SetModified(false);
    ASSERT_EQ(designer->Sheet().Width(), 90);

    pv->SelectLabel(2);
    EXPECT_EQ(designer->Sheet().Width(), 60);
    EXPECT_FALSE(designer->Modified());
    pv->SelectCommonLayer();
    EXPECT_FALSE(designer->Modified());
    pv->SelectLabel(1);
    EXPECT_EQ(designer->Sheet().Width(), 90);
    EXPECT_FALSE(designer->Modified());

    // The shown label moved by a drag: the surface follows it to label 2, at label 2's size, and
    // its undo brings both back.
    boxes.boxes.answers = {platform::IDYES};
    drag(Qt::LeftButton, {centre(1), centre(2)}, false);
    EXPECT_EQ(designer->CurrentLabel(), 2);
    EXPECT_EQ(designer->Sheet().Width(), 60);
    EXPECT_EQ(GetMixLabelIndex(*designer), 2);
    EXPECT_TRUE(designer->Modified());
    designer->Undo();
    EXPECT_EQ(designer->CurrentLabel(), 1);
    EXPECT_EQ(designer->Sheet().Width(), 90);
    EXPECT_EQ(GetMixLabelIndex(*designer), 1);
    EXPECT_EQ(designer->ObjectCount(), 1);
    EXPECT_FALSE(designer->Modified());
}

} // namespace
