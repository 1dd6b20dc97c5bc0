// The GraphicsMagick plug-in (see magickfilters.h): the only code that calls the library.
#include "dialogs/magickfilters.h"

#include <Magick++.h>
#include <QCoreApplication>
#include <QThread>

namespace {

// GraphicsMagick reports its own progress through one global handler; only the GUI thread may
// pass it on.
const dialogs::TMagickProgress* activeProgress = nullptr;
// Set when the handler fails a report because the progress callback asked to stop; Apply uses it
// to tell a stop from a library failure.
bool stoppedByUser = false;

MagickPassFail ReportProgress(const char*, const MagickLib::magick_int64_t quantum,
                              const MagickLib::magick_uint64_t span, MagickLib::ExceptionInfo*) {
    const dialogs::TMagickProgress* progress = activeProgress;
    // Reports from worker threads, or with no callback set, pass without calling it, so the
    // callback runs only on the GUI thread.
    if (!progress || !*progress || QThread::currentThread() != QCoreApplication::instance()->thread())
        return MagickPass;
    // Progress is given in thousandths: quantum 250 of span 1000 reports 250 of 1000, and a zero
    // span reports 0.
    const double part = span > 0 ? static_cast<double>(quantum) / static_cast<double>(span) : 0.0;
    if ((*progress)(static_cast<int>(part * 1000), 1000)) return MagickPass;
    stoppedByUser = true;
    return MagickFail;
}

void Run(Magick::Image& m, const dialogs::TMagickStep& step) {
    using dialogs::TMagickFilter;
    switch (step.Filter) {
    case TMagickFilter::kRotate:
        // MaxRGB in every colour channel fills the corners the rotation uncovers with white.
        m.backgroundColor(Magick::Color(MaxRGB, MaxRGB, MaxRGB, 0));
        m.rotate(step.A);
        break;
    case TMagickFilter::kModulate:
        m.modulate(step.A, step.B, step.C);
        break;
    case TMagickFilter::kGamma:
        m.gamma(step.A, step.B, step.C);
        break;
    case TMagickFilter::kMedian:
        m.medianFilter(step.A);
        break;
    case TMagickFilter::kSharpen:
        // A radius of 0 lets the library choose the radius from the sigma.
        m.sharpen(0.0, step.A);
        break;
    case TMagickFilter::kBlur:
        m.blur(0.0, step.A);
        break;
    case TMagickFilter::kDespeckle:
        m.despeckle();
        break;
    case TMagickFilter::kOilPaint:
        m.oilPaint(step.A);
        break;
    case TMagickFilter::kEqualize:
        m.equalize();
        break;
    case TMagickFilter::kNormalize:
        m.normalize();
        break;
    }
}

class MagickFilters : public dialogs::TMagickFilters {
public:
    MagickFilters() {
        const QByteArray path = QCoreApplication::applicationFilePath().toLocal8Bit();
        Magick::InitializeMagick(path.isEmpty() ? nullptr : path.constData());
        // The library's thread limit at start is kept, so threaded runs get it back after a
        // single-threaded run.
        threads_ = MagickLib::GetMagickResourceLimit(MagickLib::ThreadsResource);
    }

    std::optional<QImage> Apply(const QImage& source, const dialogs::TMagickStep& step, bool threaded,
                                const dialogs::TMagickProgress& progress, QString& error) override {
        error.clear();
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, threaded ? threads_ : 1);
        try {
            // BGRA bytes, one per channel, match 32-bit ARGB pixels as stored on a little-endian
            // machine.
            Magick::Image m(static_cast<unsigned>(source.width()), static_cast<unsigned>(source.height()),
                            "BGRA", Magick::CharPixel, source.constBits());
            activeProgress = &progress;
            stoppedByUser = false;
            // The handler is installed only around Run; Restore puts back the previous handler and
            // clears activeProgress on every exit, by return or by exception.
            MagickLib::MonitorHandler previous = MagickLib::SetMonitorHandler(&ReportProgress);
            struct Restore {
                MagickLib::MonitorHandler previous;
                ~Restore() {
                    MagickLib::SetMonitorHandler(previous);
                    activeProgress = nullptr;
                }
            } restore{previous};
            Run(m, step);
            // A stop the library did not raise as an exception still yields nothing, with error
            // left empty.
            if (stoppedByUser) return std::nullopt;
            QImage out(static_cast<int>(m.columns()), static_cast<int>(m.rows()), QImage::Format_ARGB32);
            // When the output image cannot be allocated, nothing is returned and error stays
            // empty.
            if (out.isNull()) return std::nullopt;
            // The size comes from the result, since rotation changes it.
            m.write(0, 0, m.columns(), m.rows(), "BGRA", Magick::CharPixel, out.bits());
            return out;
        } catch (const Magick::Exception& e) {
            // A stop asked through the progress is no error to report.
            if (!stoppedByUser)
                error = QStringLiteral("이미지 필터를 적용하지 못했습니다.\n%1")
                            .arg(QString::fromLocal8Bit(e.what()));
            return std::nullopt;
        }
    }

private:
    MagickLib::magick_int64_t threads_ = 1;
};

} // namespace

extern "C" Q_DECL_EXPORT dialogs::TMagickFilters* oravix_make_magick_filters() {
    // The program receives the object through this exported factory; the plug-in keeps no pointer
    // to it.
    return new MagickFilters();
}
