#pragma once
// The label-shape picture of a picture-shaped sheet. Its file is read once; its pixels decode only
// when it is drawn, at the size drawn, within the decoded pictures' one bound (they are given back
// and decoded again like any design picture's). Choosers, previews and the designer showing the
// same file share one decoded copy. It gives no whole-size pixels: every use names its size.
#include "objects/picture.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace objects {

class TSheetPicture {
public:
    TSheetPicture() = default; // no picture: the labels are drawn plain

    // The picture of a file named by a sheet record, read through the checked open; no picture for
    // an empty path, a missing file or one that is not a picture that decodes within the limits.
    static TSheetPicture Read(const QString& path);

    bool IsEmpty() const { return picture_.IsEmpty(); }
    // The pixels for a device rectangle of need pixels (see TVLPicture::ImageFor); a metafile's
    // frame played into an image of that size.
    QImage ImageFor(QSize need) const;
    // Stretched into r at the canvas's device resolution; nothing for no picture.
    void Draw(platform::GdiCanvas& canvas, const platform::GdiRect& r) const;
    // What a page records: it decodes the picture at its own resolution.
    std::shared_ptr<const TVLPImageSource> ImageSource() const { return picture_.ImageSource(); }
    std::shared_ptr<const platform::GdiMetafile> Metafile() const { return picture_.Metafile(); }

    // Pictures of the same bytes are the same picture.
    bool operator==(const TSheetPicture& other) const { return picture_.Data() == other.picture_.Data(); }

private:
    explicit TSheetPicture(TVLPicture picture) : picture_(std::move(picture)) {}
    TVLPicture picture_;
};

} // namespace objects
