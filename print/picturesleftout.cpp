/*
 * Collects the graphic objects on every page of a preview that were not drawn, and turns each into
 * one readable line. ObjectsNotDrawn fills TNotDrawn items from each graphic object's place, its
 * image source's LeftOut value and its NotDrawn text. NotDrawnLine formats one item, choosing the
 * picture or the object wording by IsPicture.
 */
#include "print/picturesleftout.h"

namespace print {

std::vector<TNotDrawn> ObjectsNotDrawn(TVLPPreview& preview) {
    std::vector<TNotDrawn> found;
    // Numbers stay within 1..PageCount, so PageByNumber never shows its out-of-range box here.
    for (int n = 1; n <= preview.PageCount(); ++n) {
        const TVLPPage* page = preview.PageByNumber(n);
        if (page == nullptr) continue;
        for (const auto& object : page->Objects) {
            // Objects that are not graphic objects are never listed.
            const auto* graphic = dynamic_cast<const TVLPGraphicObject*>(object.get());
            if (graphic == nullptr) continue;
            TNotDrawn item;
            item.Page = n;
            item.Left = graphic->X;
            item.Top = graphic->Y;
            // The extent comes from the right and bottom edges; all four values stay in hundredths
            // of a millimetre.
            item.Width = graphic->Right - graphic->X;
            item.Height = graphic->Bottom - graphic->Y;
            // Without a source, PictureWhy stays kNone and only Reason can put the object on the
            // list.
            if (graphic->Source) item.PictureWhy = graphic->Source->LeftOut();
            item.Reason = graphic->NotDrawn;
            // Kept when its picture was left out or it has a reason; an object with both counts as
            // a picture.
            if (item.IsPicture() || !item.Reason.isEmpty()) found.push_back(item);
        }
    }
    return found;
}

QString NotDrawnLine(const TNotDrawn& item) {
    // Hundredths to millimetres with two decimals: 1050 gives 10.50.
    const auto mm = [](std::int32_t hundredths) { return QString::number(hundredths / 100.0, 'f', 2); };
    const QString place = QStringLiteral("page %1: the %2 at %3 mm, %4 mm (%5 x %6 mm)")
                              .arg(item.Page)
                              .arg(item.IsPicture() ? QStringLiteral("picture") : QStringLiteral("object"))
                              .arg(mm(item.Left), mm(item.Top), mm(item.Width), mm(item.Height));
    if (!item.IsPicture()) return QStringLiteral("%1 is not drawn: %2").arg(place, item.Reason);
    // The memory wording is the default for any left-out value other than the two limits.
    QString why = QStringLiteral("the memory left cannot hold its pixels");
    if (item.PictureWhy == TVLPImageSource::TLeftOut::kTooLarge)
        why = QStringLiteral("it has more pixels than any picture may have");
    else if (item.PictureWhy == TVLPImageSource::TLeftOut::kTooComplex)
        why = QStringLiteral("it draws more than any metafile may");
    return QStringLiteral("%1 is left out: %2").arg(place, why);
}

} // namespace print
