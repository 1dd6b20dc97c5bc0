#include "print/picturesleftout.h"

namespace print {

std::vector<TPictureLeftOut> PicturesLeftOut(TVLPPreview& preview) {
    std::vector<TPictureLeftOut> found;
    for (int n = 1; n <= preview.PageCount(); ++n) {
        const TVLPPage* page = preview.PageByNumber(n);
        if (page == nullptr) continue;
        for (const auto& object : page->Objects) {
            const auto* graphic = dynamic_cast<const TVLPGraphicObject*>(object.get());
            if (graphic == nullptr || !graphic->Source) continue;
            const TVLPImageSource::TLeftOut why = graphic->Source->LeftOut();
            if (why == TVLPImageSource::TLeftOut::kNone) continue;
            found.push_back(
                {n, graphic->X, graphic->Y, graphic->Right - graphic->X, graphic->Bottom - graphic->Y, why});
        }
    }
    return found;
}

QString PictureLeftOutLine(const TPictureLeftOut& picture) {
    const auto mm = [](std::int32_t hundredths) { return QString::number(hundredths / 100.0, 'f', 2); };
    QString why = QStringLiteral("the memory left cannot hold its pixels");
    if (picture.Why == TVLPImageSource::TLeftOut::kTooLarge)
        why = QStringLiteral("it has more pixels than any picture may have");
    else if (picture.Why == TVLPImageSource::TLeftOut::kTooComplex)
        why = QStringLiteral("it draws more than any metafile may");
    return QStringLiteral("page %1: the picture at %2 mm, %3 mm (%4 x %5 mm) is left out: %6")
        .arg(picture.Page)
        .arg(mm(picture.Left), mm(picture.Top), mm(picture.Width), mm(picture.Height), why);
}

} // namespace print
