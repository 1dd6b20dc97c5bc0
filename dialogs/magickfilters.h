#pragma once
// The filters GraphicsMagick does for the image editor. The library brings some thirty codec
// libraries with it, whose loading would cost every start of the program, though only a few
// filters use it: it sits in a plug-in beside the program ("liboravix-magick.so") that is loaded
// the first time such a filter runs. This is all the program and the plug-in share.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace dialogs {

enum class TMagickFilter {
    kRotate,   // A degrees clockwise, white where uncovered
    kModulate, // brightness A, saturation B, hue C, in percent (100 keeps)
    kGamma,    // red A, green B, blue C
    kMedian,   // radius A
    kSharpen,  // sigma A
    kBlur,     // sigma A
    kDespeckle,
    kOilPaint, // radius A
    kEqualize,
    kNormalize,
};

struct TMagickStep {
    TMagickFilter Filter;
    double A = 0;
    double B = 0;
    double C = 0;
};

// Told how far the work has come; false stops it.
using TMagickProgress = std::function<bool(int done, int total)>;

// What the plug-in's factory makes.
class TMagickFilters {
public:
    virtual ~TMagickFilters() = default;
    // The step on source (32-bit ARGB), on the library's worker threads when threaded. Nothing
    // when the progress stopped it (error then empty) or it failed (error says why).
    virtual std::optional<QImage> Apply(const QImage& source, const TMagickStep& step, bool threaded,
                                        const TMagickProgress& progress, QString& error) = 0;
};

// The factory the program looks up in the plug-in: TMagickFilters* (*)().
inline constexpr char kMakeMagickFiltersSymbol[] = "oravix_make_magick_filters";

// The plug-in's file: beside the program.
QString MagickPluginPath();

} // namespace dialogs
