#include "designer/designersheet.h"

#include "designer/designmodel.h"

#include <cmath>

namespace {

long double finite(long double v) {
    return std::isfinite(v) ? v : 0;
}

long double nonNegative(long double v) {
    v = finite(v);
    return v < 0 ? 0 : v;
}

} // namespace

TVLSheet::TVLSheet(designer::DesignModel* model) : model_(model) {}

void TVLSheet::Changed() {
    if (model_ != nullptr) model_->SheetChanged();
}

long double TVLSheet::toMm(long double value) const {
    return objects::RulerUnitToMm(value, model_ != nullptr ? model_->RulerUnit() : ruMM);
}

long double TVLSheet::fromMm(long double mm) const {
    return objects::MmToRulerUnit(mm, model_ != nullptr ? model_->RulerUnit() : ruMM);
}

void TVLSheet::SetLeft(long double mm) {
    left_ = finite(mm);
    if (model_ == nullptr) return;
    model_->SheetChanged();
    model_->LabelMoved(true);
}

void TVLSheet::SetTop(long double mm) {
    top_ = finite(mm);
    if (model_ == nullptr) return;
    model_->SheetChanged();
    model_->LabelMoved(false);
}

long double TVLSheet::Centre(long double size, bool across, long double& centred, long double& shift) const {
    long double area = 0;
    if (model_ != nullptr) {
        const QSize client = model_->ClientSize();
        area = model_->PxToMm(across ? client.width() : client.height());
    }
    long double position = (area - size) / 2;
    if (position < 0) position = 0;
    shift = centred - position;
    centred = position;
    return position;
}

void TVLSheet::SetWidth(long double mm) {
    width_ = nonNegative(mm);
    SetLeft(Centre(width_, true, centredLeft_, horzShift_));
}

void TVLSheet::SetHeight(long double mm) {
    height_ = nonNegative(mm);
    SetTop(Centre(height_, false, centredTop_, vertShift_));
}

void TVLSheet::SetRoundWidth(long double mm) {
    roundWidth_ = nonNegative(mm);
    Changed();
}

void TVLSheet::SetRoundHeight(long double mm) {
    roundHeight_ = nonNegative(mm);
    Changed();
}

long double TVLSheet::LeftInUnit() const {
    return fromMm(left_);
}
long double TVLSheet::TopInUnit() const {
    return fromMm(top_);
}
long double TVLSheet::WidthInUnit() const {
    return fromMm(width_);
}
long double TVLSheet::HeightInUnit() const {
    return fromMm(height_);
}
long double TVLSheet::RoundWidthInUnit() const {
    return fromMm(roundWidth_);
}
long double TVLSheet::RoundHeightInUnit() const {
    return fromMm(roundHeight_);
}
void TVLSheet::SetLeftInUnit(long double value) {
    SetLeft(toMm(value));
}
void TVLSheet::SetTopInUnit(long double value) {
    SetTop(toMm(value));
}
void TVLSheet::SetWidthInUnit(long double value) {
    SetWidth(toMm(value));
}
void TVLSheet::SetHeightInUnit(long double value) {
    SetHeight(toMm(value));
}
void TVLSheet::SetRoundWidthInUnit(long double value) {
    SetRoundWidth(toMm(value));
}
void TVLSheet::SetRoundHeightInUnit(long double value) {
    SetRoundHeight(toMm(value));
}

void TVLSheet::SetHole(long double left, long double top, long double width, long double height) {
    holeLeft_ = finite(left);
    holeTop_ = finite(top);
    holeWidth_ = nonNegative(width);
    holeHeight_ = nonNegative(height);
    Changed();
}

void TVLSheet::SetHoleRound(long double width, long double height) {
    holeRoundWidth_ = nonNegative(width);
    holeRoundHeight_ = nonNegative(height);
    Changed();
}

void TVLSheet::SetPicture(const objects::TSheetPicture& picture) {
    picture_ = picture;
    Changed();
}

void TVLSheet::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void TVLSheet::SetStyle(TVLSheetStyle style) {
    style_ = style;
    Changed();
}

void TVLSheet::SetBrush(const platform::GdiBrush& brush) {
    brush_ = brush;
    Changed();
}

void TVLSheet::SetShadowColor(platform::TColor color) {
    shadowColor_ = color;
    Changed();
}

void TVLSheet::Assign(const TVLSheet& other) {
    SetWidth(other.width_);
    SetHeight(other.height_);
}
