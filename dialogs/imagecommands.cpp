/*
 * Defines the image editor's numbered commands and the menu that groups them by number. Region
 * shape, selection and frame style commands call editor setters directly. Picture commands wrap an
 * image function as a TProgressOperation and pass it to RunOperation, asking first for parameters
 * through AskValues where they need any. Colours wraps a function that always returns an image,
 * while Filter wraps one that may return no image, which is passed on as no result. Both the
 * command list and the menu are built once, on first use, into function-local statics.
 */
#include "dialogs/imagecommands.h"

#include "dialogs/dialogframe.h"
#include "dialogs/imageeditor.h"
#include "dialogs/imagevaluedialog.h"
#include "platform/gdicolor.h"

#include <algorithm>

namespace dialogs {
namespace {

using TValues = std::vector<int>;

// An operation that changes colours only: the region's outline stays where it is.
TProgressOperation Colours(std::function<QImage(const QImage&)> f) {
    // An identity QTransform leaves the region's outline where it is, and since f always returns
    // an image, a result is always produced.
    return [f = std::move(f)](const QImage& work, const TFilterProgress&) -> std::optional<TImageResult> {
        return TImageResult{f(work), QTransform()};
    };
}

// When f gives nullopt the operation gives nullopt too; otherwise the image is paired with an
// identity transform.
TProgressOperation Filter(std::function<std::optional<QImage>(const QImage&, const TFilterProgress&)> f) {
    return [f = std::move(f)](const QImage& work,
                              const TFilterProgress& progress) -> std::optional<TImageResult> {
        std::optional<QImage> out = f(work, progress);
        if (!out) return std::nullopt;
        return TImageResult{*out, QTransform()};
    };
}

// RunOperation's bool is dropped here. The grey-scale and colour-resolution commands call it
// directly because they need that result for their follow-up step.
void Run(TfrmImage& editor, const char* caption, TProgressOperation operation) {
    editor.RunOperation(QString::fromUtf8(caption), operation);
}

// Opens the command's value dialog, starting from fields; after OK runs what make builds from the values.
void WithValues(TfrmImage& editor, const char* caption, std::vector<TValueField> fields,
                const std::function<TProgressOperation(const TValues&)>& make) {
    // Nothing is asked when no picture is loaded, and cancelling the value dialog leaves the
    // picture untouched. The values come back in the order of fields, so make reads v[0], v[1] and
    // so on in that order.
    if (!editor.Model().Loaded()) return;
    const std::optional<TValues> values = AskValues(&editor, QString::fromUtf8(caption), std::move(fields));
    if (!values) return;
    Run(editor, caption, make(*values));
}

TValueField Number(const char* caption, int min, int max, int start) {
    return {QString::fromUtf8(caption), TValueKind::kNumber, min, max, start};
}

// For a choice the range is unused, and start is the index of the choice shown first.
TValueField Choice(const char* caption, QStringList choices, int start = 0) {
    return {QString::fromUtf8(caption), TValueKind::kChoice, 0, 0, start, std::move(choices)};
}

// The colour travels as an int value, so the returned value must be turned back with
// platform::toQColor, as Detect does.
TValueField Colour(const char* caption, platform::TColor start) {
    return {QString::fromUtf8(caption), TValueKind::kColor, 0, 0, start};
}

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromUtf8(t);
    return list;
}

// The bits-per-pixel choices of the colour resolution, and the choice of a picture's depth.
constexpr int kDepths[] = {1, 8, 16, 24, 32};
// Returns the index of the smallest listed depth at or above depth. For example, 4 gives index 1
// (8), 24 gives 3, and anything above 32 falls through to index 4.
int DepthChoice(int depth) {
    for (int i = 0; i < 5; ++i)
        if (kDepths[i] >= depth) return i;
    return 4;
}

// An edge-filter command: its variants in the order of its choice box.
void EdgeCommand(TfrmImage& editor, const char* caption, QStringList variants,
                 std::vector<TEdgeFilter> filters) {
    // v[0] is clamped to the filter list, so the choice index picks the filter at the same
    // position as its variant text.
    WithValues(editor, caption, {Choice("종류", std::move(variants))}, [filters](const TValues& v) {
        const TEdgeFilter filter =
            filters.at(static_cast<size_t>(std::clamp(v[0], 0, int(filters.size()) - 1)));
        return Filter(
            [filter](const QImage& w, const TFilterProgress& p) { return EdgeFilter(w, filter, p); });
    });
}

// Angles are in hundredths of a degree: 9000 is a quarter turn and 27000 the three-quarter turn
// used for the counter-clockwise command.
void Rotate(TfrmImage& editor, const char* caption, int hundredths) {
    Run(editor, caption,
        [hundredths](const QImage& w, const TFilterProgress& p) { return RotateImage(w, hundredths, p); });
}

// Each entry holds a number, a caption and an action. Only the Despeckle entry passes a fourth
// value, true.
std::vector<TImageCommand> BuildCommands() {
    // Captured by value into the Emboss action, so the list outlives this call.
    const QStringList directions = Texts({"북", "북동", "동", "남동", "남", "남서", "서", "북서"});
    return {
        {2, "없음",
         [](TfrmImage& e) {
             // Besides clearing the shape, this drops any current selection.
             e.SetRegionShape(TRegionShape::kNone);
             e.DropSelection();
         }},
        {3, "사각형", [](TfrmImage& e) { e.SetRegionShape(TRegionShape::kRectangle); }},
        {4, "타원", [](TfrmImage& e) { e.SetRegionShape(TRegionShape::kEllipse); }},
        {5, "둥근 사각형", [](TfrmImage& e) { e.SetRegionShape(TRegionShape::kRoundRect); }},
        {6, "자유곡선", [](TfrmImage& e) { e.SetRegionShape(TRegionShape::kFreeHand); }},
        {7, "선택영역 해제", [](TfrmImage& e) { e.DropSelection(); }},
        {10, "수평 뒤집기(Horizontal Flip)",
         [](TfrmImage& e) {
             // The flips cannot fail and report no progress; wrapping the image in optional makes
             // the lambda fit TProgressOperation.
             Run(e, "수평 뒤집기(Horizontal Flip)",
                 [](const QImage& w, const TFilterProgress&) { return std::optional(FlipHorizontal(w)); });
         }},
        {11, "수직 뒤집기(Vertical Flip)",
         [](TfrmImage& e) {
             Run(e, "수직 뒤집기(Vertical Flip)",
                 [](const QImage& w, const TFilterProgress&) { return std::optional(FlipVertical(w)); });
         }},
        {13, "기울이기(Shear)...",
         [](TfrmImage& e) {
             WithValues(e, "기울이기(Shear)...",
                        {Number("각도", -80, 80, 0), Choice("방향", Texts({"수평", "수직"}))},
                        [](const TValues& v) -> TProgressOperation {
                            // Choice 0 is the first item and means horizontal; any other choice
                            // shears vertically.
                            return [angle = v[0], horizontal = v[1] == 0](const QImage& w,
                                                                          const TFilterProgress&) {
                                return ShearImage(w, angle, horizontal);
                            };
                        });
         }},
        {14, "크기(Resize)...",
         [](TfrmImage& e) {
             // The fields start from the size of the region's working image at the moment the
             // command is chosen.
             const QImage work = e.Model().RegionWork();
             WithValues(e, "크기(Resize)...",
                        {Number("너비", 1, kMaxResizeSide, work.width()),
                         Number("높이", 1, kMaxResizeSide, work.height())},
                        [](const TValues& v) -> TProgressOperation {
                            return [width = v[0], height = v[1]](const QImage& w, const TFilterProgress&) {
                                return ResizeImage(w, width, height);
                            };
                        });
         }},
        {15, "잘라내기", [](TfrmImage& e) { e.btnCutClick(); }},
        {19, "회색조(GrayScale)",
         [](TfrmImage& e) {
             // A false result stops here, with no whole-picture conversion and no PictureChanged
             // call.
             if (!e.RunOperation(QString::fromUtf8("회색조(GrayScale)"), Colours(&GrayScale))) return;
             // With a region the whole picture takes the grey depth too.
             if (e.Model().HasRegion()) e.Model().ConvertWhole(&GrayScale);
             e.PictureChanged();
         }},
        {20, "선명도(Color Resolution)...",
         [](TfrmImage& e) {
             // Values are asked for by hand here because the same convert function is needed both
             // for the operation and for the whole-picture conversion after it.
             if (!e.Model().Loaded()) return;
             const char* caption = "선명도(Color Resolution)...";
             const std::optional<TValues> v =
                 AskValues(&e, QString::fromUtf8(caption),
                           {Choice("BPP", Texts({"1", "8", "16", "24", "32"}),
                                   DepthChoice(BitsPerPixel(e.Model().Picture())))});
             if (!v) return;
             // The clamp keeps the index within the five depths.
             const int depth = kDepths[std::clamp((*v)[0], 0, 4)];
             auto convert = [depth](const QImage& i) { return ColorResolution(i, depth); };
             if (!e.RunOperation(QString::fromUtf8(caption), Colours(convert))) return;
             // The depth reaches the whole picture and its background copy too.
             if (e.Model().HasRegion()) e.Model().ConvertWhole(convert);
             // PictureChanged comes after any whole-picture conversion, so it sees the final
             // picture.
             e.PictureChanged();
         }},
        {21, "밝기(Brightness)...",
         [](TfrmImage& e) {
             WithValues(e, "밝기(Brightness)...", {Number("밝기", -100, 100, 0)}, [](const TValues& v) {
                 return Colours([c = v[0]](const QImage& w) { return Brightness(w, c); });
             });
         }},
        {22, "대비(Contrast)...",
         [](TfrmImage& e) {
             WithValues(e, "대비(Contrast)...", {Number("대비", -100, 100, 0)}, [](const TValues& v) {
                 return Colours([c = v[0]](const QImage& w) { return Contrast(w, c); });
             });
         }},
        {23, "색조(Hue)...",
         [](TfrmImage& e) {
             WithValues(e, "색조(Hue)...", {Number("각도", -180, 180, 0)}, [](const TValues& v) {
                 return Filter(
                     [d = v[0]](const QImage& w, const TFilterProgress& p) { return Hue(w, d, p); });
             });
         }},
        {24, "채도(Saturation)...",
         [](TfrmImage& e) {
             WithValues(e, "채도(Saturation)...", {Number("채도", -100, 100, 0)}, [](const TValues& v) {
                 return Filter(
                     [c = v[0]](const QImage& w, const TFilterProgress& p) { return Saturation(w, c, p); });
             });
         }},
        {25, "감마(Gamma Correct)...",
         [](TfrmImage& e) {
             // Each channel is entered separately within 1 to 1000, all starting at 150, and the
             // three are passed to GammaCorrect in red, green, blue order.
             WithValues(
                 e, "감마(Gamma Correct)...",
                 {Number("빨강", 1, 1000, 150), Number("초록", 1, 1000, 150), Number("파랑", 1, 1000, 150)},
                 [](const TValues& v) {
                     return Filter([r = v[0], g = v[1], b = v[2]](const QImage& w, const TFilterProgress& p) {
                         return GammaCorrect(w, r, g, b, p);
                     });
                 });
         }},
        {28, "반전(Invert)", [](TfrmImage& e) { Run(e, "반전(Invert)", Colours(&Invert)); }},
        {29, "색 채우기(Fill)...",
         [](TfrmImage& e) {
             if (!e.Model().Loaded()) return;
             // A colour dialog replaces the value dialog; cancelling it leaves the picture
             // untouched.
             const std::optional<QColor> colour = ChooseColor(Qt::white, &e);
             if (!colour) return;
             Run(e, "색 채우기(Fill)...",
                 Colours([c = *colour](const QImage& w) { return FillColor(w, c); }));
         }},
        {30, "햇볕 노출(Solarize)",
         [](TfrmImage& e) {
             WithValues(e, "햇볕 노출(Solarize)", {Number("기준값", 0, 255, 0)}, [](const TValues& v) {
                 return Colours([t = v[0]](const QImage& w) { return Solarize(w, t); });
             });
         }},
        {31, "움직이는 프레임", [](TfrmImage& e) { e.SetFrameStyle(TFrameStyle::kAnimated); }},
        {32, "정적인 프레임", [](TfrmImage& e) { e.SetFrameStyle(TFrameStyle::kStatic); }},
        {33, "프레임 없음", [](TfrmImage& e) { e.SetFrameStyle(TFrameStyle::kNone); }},
        {34, "90도 시계 방향", [](TfrmImage& e) { Rotate(e, "90도 시계 방향", 9000); }},
        {35, "90도 반시계 방향", [](TfrmImage& e) { Rotate(e, "90도 반시계 방향", 27000); }},
        {36, "180도 회전", [](TfrmImage& e) { Rotate(e, "180도 회전", 18000); }},
        {37, "임의",
         [](TfrmImage& e) {
             // The entered degrees are scaled by 100 to the hundredths RotateImage takes, so -360
             // to 360 becomes -36000 to 36000.
             WithValues(e, "임의", {Number("각도", -360, 360, 0)},
                        [](const TValues& v) -> TProgressOperation {
                            return [a = v[0]](const QImage& w, const TFilterProgress& p) {
                                return RotateImage(w, a * 100, p);
                            };
                        });
         }},
        {38, "Posterize..",
         [](TfrmImage& e) {
             WithValues(e, "Posterize..", {Number("단계", 2, 64, 2)}, [](const TValues& v) {
                 return Colours([l = v[0]](const QImage& w) { return Posterize(w, l); });
             });
         }},
        {39, "Mosaic..",
         [](TfrmImage& e) {
             WithValues(e, "Mosaic..", {Number("크기", 1, 64, 3)}, [](const TValues& v) {
                 return Filter(
                     [t = v[0]](const QImage& w, const TFilterProgress& p) { return Mosaic(w, t, p); });
             });
         }},
        {40, "Average..",
         [](TfrmImage& e) {
             WithValues(e, "Average..", {Number("크기", 1, 15, 3)}, [](const TValues& v) {
                 return Filter([s = v[0]](const QImage& w, const TFilterProgress& p) {
                     return AverageFilter(w, s, p);
                 });
             });
         }},
        {41, "Median..",
         [](TfrmImage& e) {
             WithValues(e, "Median..", {Number("크기", 1, 15, 3)}, [](const TValues& v) {
                 return Filter(
                     [s = v[0]](const QImage& w, const TFilterProgress& p) { return MedianFilter(w, s, p); });
             });
         }},
        {42, "Sharpen..",
         [](TfrmImage& e) {
             WithValues(e, "Sharpen..", {Number("선명도", -100, 100, 0)}, [](const TValues& v) {
                 return Filter(
                     [a = v[0]](const QImage& w, const TFilterProgress& p) { return Sharpen(w, a, p); });
             });
         }},
        {43, "Despeckle..", [](TfrmImage& e) { Run(e, "Despeckle..", Filter(&Despeckle)); }, true},
        {44, "Add Noise..",
         [](TfrmImage& e) {
             WithValues(
                 e, "Add Noise..",
                 {Number("범위", 0, 255, 100), Choice("채널", Texts({"모두", "빨강", "초록", "파랑"}))},
                 [](const TValues& v) {
                     // The channel choice index goes straight to AddNoise, with 0 being the first
                     // item of the list.
                     return Colours([r = v[0], c = v[1]](const QImage& w) { return AddNoise(w, r, c); });
                 });
         }},
        {45, "Qilify..",
         [](TfrmImage& e) {
             WithValues(e, "Qilify..", {Number("크기", 1, 15, 3)}, [](const TValues& v) {
                 return Filter(
                     [s = v[0]](const QImage& w, const TFilterProgress& p) { return OilPaint(w, s, p); });
             });
         }},
        {46, "Emboss..",
         [directions](TfrmImage& e) {
             // The direction is an index into the eight shared directions; depth runs from 0 to
             // 10.
             WithValues(
                 e, "Emboss..", {Choice("방향", directions), Number("깊이", 0, 10, 0)}, [](const TValues& v) {
                     return Filter([d = v[0], depth = v[1]](const QImage& w, const TFilterProgress& p) {
                         return Emboss(w, d, depth, p);
                     });
                 });
         }},
        {47, "Gradient..",
         [](TfrmImage& e) {
             // Each EdgeCommand gets variant texts and filters of equal length, in matching order.
             EdgeCommand(e, "Gradient..", Texts({"북", "동", "남", "서"}),
                         {TEdgeFilter::kGradientNorth, TEdgeFilter::kGradientEast,
                          TEdgeFilter::kGradientSouth, TEdgeFilter::kGradientWest});
         }},
        {48, "Laplacian..",
         [](TfrmImage& e) {
             EdgeCommand(e, "Laplacian..", Texts({"4 이웃", "8 이웃"}),
                         {TEdgeFilter::kLaplacian4, TEdgeFilter::kLaplacian8});
         }},
        {49, "Sobel..",
         [](TfrmImage& e) {
             EdgeCommand(e, "Sobel..", Texts({"수평", "수직"}),
                         {TEdgeFilter::kSobelHorizontal, TEdgeFilter::kSobelVertical});
         }},
        {50, "Prewitt..",
         [](TfrmImage& e) {
             EdgeCommand(e, "Prewitt..", Texts({"수평", "수직"}),
                         {TEdgeFilter::kPrewittHorizontal, TEdgeFilter::kPrewittVertical});
         }},
        {51, "Shift and Difference..",
         [](TfrmImage& e) {
             EdgeCommand(
                 e, "Shift and Difference..", Texts({"대각", "수평", "수직"}),
                 {TEdgeFilter::kShiftDiagonal, TEdgeFilter::kShiftHorizontal, TEdgeFilter::kShiftVertical});
         }},
        {52, "Line Segment..",
         [](TfrmImage& e) {
             EdgeCommand(e, "Line Segment..", Texts({"수평", "수직", "왼쪽 대각", "오른쪽 대각"}),
                         {TEdgeFilter::kLineHorizontal, TEdgeFilter::kLineVertical,
                          TEdgeFilter::kLineLeftDiagonal, TEdgeFilter::kLineRightDiagonal});
         }},
        {53, "Equalize", [](TfrmImage& e) { Run(e, "Equalize", Filter(&Equalize)); }},
        {54, "Contrast...",
         [](TfrmImage& e) {
             WithValues(e, "Contrast...", {Number("대비", -100, 100, 0)}, [](const TValues& v) {
                 return Colours([c = v[0]](const QImage& w) { return HistogramContrast(w, c); });
             });
         }},
        {55, "Stretch", [](TfrmImage& e) { Run(e, "Stretch", Filter(&StretchIntensity)); }},
        {56, "Detect...",
         [](TfrmImage& e) {
             // v is captured whole. v[2] and v[3] are the out-of-range and in-range colours,
             // carried as ints and turned back into QColor for each call.
             WithValues(e, "Detect...",
                        {Number("최저", 0, 255, 128), Number("최고", 0, 255, 255),
                         Colour("범위 밖", platform::clBlack), Colour("범위 안", platform::clWhite)},
                        [](const TValues& v) {
                            return Colours([v](const QImage& w) {
                                return IntensityDetect(w, v[0], v[1], platform::toQColor(v[2]),
                                                       platform::toQColor(v[3]));
                            });
                        });
         }},
    };
}

} // namespace

// Built on the first call; function-local static initialization runs once, and the returned
// reference stays valid for the rest of the program.
const std::vector<TImageCommand>& ImageCommands() {
    static const std::vector<TImageCommand> commands = BuildCommands();
    return commands;
}

// A linear search by number that returns nullptr for an unknown number. The pointer refers into
// the static list, so it stays valid.
const TImageCommand* FindImageCommand(int number) {
    for (const TImageCommand& c : ImageCommands())
        if (c.Number == number) return &c;
    return nullptr;
}

// Section numbers and command numbers share one numbering with no overlap here, and each command
// number appears in exactly one section, in the order listed.
const std::vector<TImageMenuSection>& ImageMenu() {
    static const std::vector<TImageMenuSection> menu = {
        {1, "영역선택", {2, 3, 4, 5, 6, 7}},
        {8, "▶ 프레임", {31, 32, 33}},
        {9, "이미지", {10, 11, 13, 14, 15}},
        {12, "▶ 회전(Rotate)", {34, 35, 36, 37}},
        {16, "색상", {19, 20, 21, 22, 23, 24, 25, 28, 29, 30}},
        {17, "▶ 필터 1(Image Processing)", {38, 39, 40, 41, 42, 43, 44, 45}},
        {18, "▶ 필터 2(Spatil Filter)", {46, 47, 48, 49, 50, 51, 52}},
        {26, "▶ 막대 그래프(Histogram)", {53, 54}},
        {27, "▶ 명암(Intensity)", {55, 56}},
    };
    return menu;
}

} // namespace dialogs
