/*
 * Puts a read design on a designer, sets up the preview from that designer and the render
 * settings, and writes the rendered pages out. The caller uses them in order: PutDesignOnDesigner,
 * then SetUpPreview, then the print into the preview, then WritePdf or WritePng. The designer and
 * the preview are the only state these functions share.
 */
#include "tools/renderdesign.h"

#include "common/datafolders.h"
#include "designer/designopen.h"
#include "designer/labeldesigns.h"
#include "files/designblock.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "print/printing.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace tools {

bool PutDesignOnDesigner(TVLDesigner& designer, files::TDesignFileRead& read, QString& error) {
    // The designer's own open path: what renders is what the designer shows and saves.
    return designer::AdoptDesignBlock(designer, read.Block, &error);
}

platform::TColor CutLineColorSetting() {
    platform::Registry registry(platform::Hive::kCurrentUser);
    // When the settings key cannot be opened, the silver default is returned; readInteger falls
    // back to the same default when the value is missing.
    if (!registry.openKey(common::kSettingsKey, false)) return kDefaultCutLineColor;
    return static_cast<platform::TColor>(
        registry.readInteger(QStringLiteral("LabelOutline_Color"), static_cast<int>(kDefaultCutLineColor)));
}

void SetUpPreview(TVLPPreview& preview, const TVLDesigner& designer, const TRenderSettings& settings,
                  const QString& designPath) {
    const TVLSheetInfo& sheet = designer.SheetInfo();
    preview.SetOrientation(designer.Landscape ? VLPLandscape : VLPPortrait);
    print::SetPreviewPaperByCode(preview, sheet.SheetCode, sheet.SheetWidth, sheet.SheetHeight);
    preview.ShowHeaderAndFooter(false);
    preview.ClipInner = settings.ClipInner;
    preview.ClipOuter = settings.ClipOuter;
    // With --clip none both flags are false, so clipping is switched off altogether.
    preview.ClippingEnabled = settings.ClipInner || settings.ClipOuter;
    preview.PrintOutlines = settings.CutLines;
    preview.Title = QStringLiteral("Velmora Design File [%1]").arg(QFileInfo(designPath).fileName());
}

bool WritePdf(TVLPPreview& preview, const QString& path, QString& error) {
    return preview.PrintAllToPdf(path, &error);
}

QString PngPageName(const QString& path, int page) {
    // Page 1, and any number below it, keeps the given name.
    if (page <= 1) return path;
    const QFileInfo info(path);
    // For example, "/out/a.b.png" with page 3 gives "/out/a.b-3.png", because completeBaseName
    // keeps everything before the last suffix.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-%1.").arg(page) +
           info.suffix();
}

bool WritePng(TVLPPreview& preview, const QString& path, int dpi, QString& error) {
    // The pages of one run stand or fall together: a failed page removes those written before it.
    QStringList written;
    // Removes every page saved so far and returns false, so each failure path can simply return
    // its result.
    const auto fail = [&written] {
        for (const QString& name : written) QFile::remove(name);
        return false;
    };
    for (int n = 1; n <= preview.PageCount(); ++n) {
        const TVLPPage& page = *preview.PageByNumber(n);
        QImage image(page.PixelSize(dpi), QImage::Format_RGB32);
        // A page too large to allocate gives a null image, which is reported with its pixel size.
        if (image.isNull()) {
            error = QStringLiteral("%1 x %2 픽셀의 페이지는 너무 커서 그림으로 만들 수 없습니다.")
                        .arg(page.PixelSize(dpi).width())
                        .arg(page.PixelSize(dpi).height());
            return fail();
        }
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            platform::GdiCanvas canvas(painter, dpi);
            page.PrintOnPrinter(canvas, dpi, QPoint(0, 0));
        }
        // For example, 300 dpi / 0.0254 m per inch = 11811.02, which rounds to 11811 dots per
        // metre.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QString name = PngPageName(path, n);
        if (!platform::saveImage(image, name, "PNG", -1, &error)) return fail();
        // A name is recorded only after its save succeeded, so fail() removes only completed
        // pages.
        written << name;
    }
    return true;
}

} // namespace tools
