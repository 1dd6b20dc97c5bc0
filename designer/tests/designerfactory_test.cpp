// The model's factory over every kind ordinal, the drawing rules (default sizes, line
// snapping, the address rule of data objects) and the align commands.
#include "designer/designerdrawing.h"
#include "designer/labeldesignfiles.h"
#include "modelfixture.h"
#include "objects/barcode.h"
#include "objects/dataobjects.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"

#include <optional>

namespace {

using designertest::ModelTest;

struct FactoryCase {
    TObjectType kind;
    std::optional<TObjectType> carries; // nothing: the factory gives nothing
    bool landed;                        // the class exists in this tree
};

TEST_F(ModelTest, FactoryTableOverEveryOrdinal) {
    const FactoryCase table[] = {
        {otLabel, otLabel, true},
        {otMemo, otMemo, true},
        {otLine, otLine, true},
        {otArrow, otLine, true},
        {otRect, otRect, true},
        {otEllipse, otEllipse, true},
        {otData, otData, true},
        {otBarcode, otBarcode, false},
        {otZipBarcode, otZipBarcode, false},
        {otImage, otImage, true},
        {otWordArt, otWordArt, true},
        {otFxLabel, otFxLabel, true},
        {otClipArt, otImage, true},
        {otRoundRect, otRect, true},
        {otGradRect, otGradRect, true},
        {otTable, otTable, false},
        {ot2DBarcode, std::nullopt, true},
        {otCalClipArt, otImage, true},
        {otCDDisc, otCDDisc, true},
        {otDF, otDF, true},
        {otAutoCD, otAutoCD, true},
        {otCustomWord, otCustomWord, true},
        {otVLabel, otVLabel, true},
        {otSheet, std::nullopt, true},
        {otDesigner, std::nullopt, true},
        {otGroupInfo, std::nullopt, true},
        {otNone, std::nullopt, true},
    };
    ASSERT_EQ(std::size(table), static_cast<std::size_t>(kObjectTypeCount));
    ASSERT_TRUE(model->SetZoom(150));
    ASSERT_TRUE(model->LabelDesigns().ShowLabel(0).Ok); // the common layer's own page
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const FactoryCase& c = table[i];
        ASSERT_EQ(static_cast<std::size_t>(c.kind), i);
        std::unique_ptr<TVLGraphic> o = model->CreateObject(c.kind);
        if (!c.carries) {
            EXPECT_EQ(o, nullptr) << "kind " << i;
            continue;
        }
        if (!o) {
            EXPECT_FALSE(c.landed) << "kind " << i << " has a class but the factory made nothing";
            continue;
        }
        EXPECT_EQ(o->ObjectType(), *c.carries) << "kind " << i;
        EXPECT_EQ(o->Designer(), model.get());
        EXPECT_EQ(o->Zoom(), 150);
        EXPECT_EQ(o->LayerTag, 1);
        EXPECT_FALSE(o->Visible());
    }
    // Made, not yet on the surface.
    EXPECT_EQ(model->ObjectCount(), 0);
    EXPECT_EQ(model->CreateObject(static_cast<TObjectType>(40)), nullptr);

    // The kinds only asked of the factory.
    auto arrow = model->CreateObject(otArrow);
    ASSERT_NE(dynamic_cast<TVLLine*>(arrow.get()), nullptr);
    EXPECT_EQ(static_cast<TVLLine&>(*arrow).StartArrowStyle, asNone);
    EXPECT_EQ(static_cast<TVLLine&>(*arrow).EndArrowStyle, asSolidArrow);
    auto round = model->CreateObject(otRoundRect);
    ASSERT_NE(dynamic_cast<TVLRect*>(round.get()), nullptr);
    EXPECT_EQ(static_cast<TVLRect&>(*round).RoundWidth, 2.0L);
    auto clipArt = model->CreateObject(otClipArt);
    ASSERT_NE(dynamic_cast<TVLImage*>(clipArt.get()), nullptr);
    EXPECT_TRUE(static_cast<TVLImage&>(*clipArt).IsClipArt());
    EXPECT_EQ(clipArt->DisplayName, QStringLiteral("클립아트"));

    // Objects read into lists (Live off) keep their own zoom.
    {
        const designer::DesignModel::NotLive notLive(*model);
        EXPECT_FALSE(model->Live());
        EXPECT_EQ(model->CreateObject(otRect)->Zoom(), 100);
    }
    EXPECT_TRUE(model->Live());
}

struct SnapCase {
    QPoint pointer; // relative to the start point
    QPoint end;
};

TEST(DesignerDrawing, LineSnappingOverTheOctantsAndItsTies) {
    const QPoint start(100, 100);
    const SnapCase table[] = {
        // Near the axes.
        {{30, 9}, {30, 0}},
        {{30, -9}, {30, 0}},
        {{-30, 9}, {-30, 0}},
        {{-30, -9}, {-30, 0}},
        {{9, 30}, {0, 30}},
        {{-9, 30}, {0, 30}},
        {{9, -30}, {0, -30}},
        {{-9, -30}, {0, -30}},
        // Between: 45 degrees, as far across as the pointer is up or down.
        {{30, 11}, {11, 11}},
        {{-30, -11}, {-11, -11}},
        {{20, -15}, {15, -15}},
        {{-15, 20}, {-20, 20}},
        // Ties at 3 : 1: the rising diagonal (up right, down left) goes to 45 degrees across and
        // vertical along; the falling one (down right, up left) horizontal across and 45 along.
        {{30, -10}, {10, -10}},
        {{-30, 10}, {-10, 10}},
        {{30, 10}, {30, 0}},
        {{-30, -10}, {-30, 0}},
        {{10, -30}, {0, -30}},
        {{-10, 30}, {0, 30}},
        {{10, 30}, {30, 30}},
        {{-10, -30}, {-30, -30}},
        // On an axis or the start itself.
        {{0, 25}, {0, 25}},
        {{25, 0}, {25, 0}},
        {{0, 0}, {0, 0}},
    };
    for (const SnapCase& c : table)
        EXPECT_EQ(designer::SnapLineEnd(start, start + c.pointer), start + c.end)
            << c.pointer.x() << "," << c.pointer.y();
}

TEST(DesignerDrawing, DefaultSizesAndTheAddressRule) {
    EXPECT_EQ(designer::DefaultObjectSize(otLabel).Width, 40);
    EXPECT_EQ(designer::DefaultObjectSize(otLine).Height, 0);
    EXPECT_EQ(designer::DefaultObjectSize(otZipBarcode).Width, 69.22L);
    EXPECT_EQ(designer::DefaultObjectSize(otVLabel).Height, 40);
    EXPECT_EQ(designer::DefaultObjectSize(otNone).Width, 0);
    // Characters, not bytes: one syllable of the word is not the word.
    EXPECT_TRUE(designer::DataFieldWantsDoubleSize(QStringLiteral("고객주소")));
    EXPECT_TRUE(designer::DataFieldWantsDoubleSize(QStringLiteral("주소")));
    EXPECT_FALSE(designer::DataFieldWantsDoubleSize(QStringLiteral("고객소")));
    EXPECT_FALSE(designer::DataFieldWantsDoubleSize(QStringLiteral("주소록")));
    EXPECT_FALSE(designer::DataFieldWantsDoubleSize(QString()));
}

struct AlignCase {
    int code;
    long double bLeft, bTop, cLeft, cTop;
};

TEST_F(ModelTest, AlignCodesOnThreeObjects) {
    // a is the reference (selected first); c lies between a and b both across and down.
    const AlignCase table[] = {
        {11, 10, 30, 10, 28}, {12, 15, 30, 5, 28}, {13, 20, 30, 0, 28}, {14, 40, 30, 25, 28},
        {21, 40, 10, 35, 10}, {22, 40, 5, 35, 12}, {23, 40, 0, 35, 14}, {24, 40, 30, 35, 20},
    };
    for (const AlignCase& c : table) {
        model->ClearObjects();
        TVLGraphic* a = addRectMm(10, 10, 20, 10);
        TVLGraphic* b = addRectMm(40, 30, 10, 20);
        TVLGraphic* cc = addRectMm(35, 28, 30, 6);
        model->AddToSelection(a);
        model->AddToSelection(b);
        model->AddToSelection(cc);
        const int steps = recorder->geometry;
        model->AlignSelection(c.code);
        EXPECT_EQ(recorder->geometry, steps + 1) << "code " << c.code;
        EXPECT_EQ(a->ObjectLeft(), 10) << "code " << c.code;
        EXPECT_EQ(a->ObjectTop(), 10) << "code " << c.code;
        EXPECT_EQ(b->ObjectLeft(), c.bLeft) << "code " << c.code;
        EXPECT_EQ(b->ObjectTop(), c.bTop) << "code " << c.code;
        EXPECT_EQ(cc->ObjectLeft(), c.cLeft) << "code " << c.code;
        EXPECT_EQ(cc->ObjectTop(), c.cTop) << "code " << c.code;
        EXPECT_EQ(cc->ObjectWidth(), 30) << "code " << c.code;
        EXPECT_EQ(cc->ObjectHeight(), 6) << "code " << c.code;
        EXPECT_TRUE(model->Modified());
    }
}

TEST_F(ModelTest, EvenSpacingNeedsThreeObjectsAndAlignLeavesLockedOnes) {
    TVLGraphic* a = addRectMm(10, 10, 20, 10);
    TVLGraphic* b = addRectMm(40, 30, 10, 20);
    model->AddToSelection(a);
    model->AddToSelection(b);
    model->AlignSelection(14);
    model->AlignSelection(24);
    EXPECT_EQ(b->ObjectLeft(), 40);
    EXPECT_EQ(b->ObjectTop(), 30);
    EXPECT_EQ(recorder->geometry, 0);

    b->Locked = true;
    model->AlignSelection(11);
    EXPECT_EQ(b->ObjectLeft(), 40);

    // Fitting and centring on the label.
    model->Sheet().SetLeft(5);
    model->Sheet().SetTop(6);
    model->Sheet().SetWidth(90);
    model->Sheet().SetLeft(5);
    model->SizeSelectionToLabel();
    EXPECT_EQ(a->ObjectLeft(), 5);
    EXPECT_EQ(a->ObjectWidth(), 90);
    std::vector<TVLGraphic*> only{a};
    a->SetObjectBounds(0, 0, 10, 20);
    model->CenterSelectionToLabel(&only);
    EXPECT_EQ(a->ObjectLeft(), 5 + 40);
}

} // namespace

namespace {

using namespace designertest;

// Data objects and field-linked barcodes read the same source: a source set on the model reaches
// both.
TEST_F(ModelTest, TheDataSourceReachesDataObjectsAndBarcodes) {
    auto* barcode = dynamic_cast<TVLBarcode*>(model->AdoptObject(model->CreateObject(otBarcode)));
    auto* data = dynamic_cast<TVLData*>(model->AdoptObject(model->CreateObject(otData)));
    ASSERT_NE(barcode, nullptr);
    ASSERT_NE(data, nullptr);
    barcode->DataGubun = dgField;
    barcode->SetDataField(QStringLiteral("code"));
    data->SetDataField(QStringLiteral("name"));

    objects::TMemoryDataSource source;
    source.Open({QStringLiteral("name"), QStringLiteral("code")},
                {{QStringLiteral("홍길동"), QStringLiteral("4006381333931")}});
    model->SetDataSource(&source);
    EXPECT_TRUE(model->DataSetActive());
    EXPECT_EQ(model->DataFieldNames(), QStringList({QStringLiteral("name"), QStringLiteral("code")}));
    EXPECT_EQ(barcode->BarcodeText, QStringLiteral("4006381333931"));
    EXPECT_EQ(data->Caption, QStringLiteral("홍길동"));
    model->SetDataSource(nullptr);
    EXPECT_FALSE(model->HasDataSet());
}

} // namespace
