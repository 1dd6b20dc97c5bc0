#pragma once
// TVLImage: a picture stretched into its bounds, for the kinds otImage, otClipArt and
// otCalClipArt (every one carries otImage). FitMode decides how the bounds follow the picture.
#include "objects/graphic.h"
#include "objects/picture.h"

#include <QString>
#include <functional>

enum class TImageKind { kPicture, kClipArt, kCalendarClipArt };

// The open-picture dialog of Execute(1): the file the user chose, or an empty string. The
// program registers it at start; without one no file is chosen.
namespace objects {
using TPictureFileChooser = std::function<QString(const QString& startFolder)>;
void RegisterPictureFileChooser(TPictureFileChooser chooser);
// Asks the registered chooser; empty without one.
QString ChoosePictureFile(const QString& startFolder);
// Why the picture file path did not become a picture, as the user is told: which file, and whether
// it could not be read (missing, a folder, a pipe, the system's cause), is too large, or holds no
// picture that decodes.
QString PictureFileFaultText(const QString& path);
} // namespace objects

class TVLImage : public TVLGraphic {
public:
    explicit TVLImage(TVLObjectHost* designer, TImageKind kind = TImageKind::kPicture);

    const TVLPicture& Picture() const { return picture_; }
    // Takes a copy (sharing the bytes and the decoded picture) and repaints.
    void SetPicture(const TVLPicture& picture);
    // The designer paints the surface behind a transparent image first.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // 0 the picture's own size (one picture pixel per screen pixel at zoom 100), 1 its
    // proportions, 2 the object's area; other values act as 2.
    int FitMode = 1;
    // The picture came from the designer just now: its first dialog starts with FitMode 1.
    // Used once and cleared.
    bool PendingPicture = false;
    // The kind decides the start folder of the picture dialogs and the name the image goes by.
    bool IsClipArt() const { return isClipArt_; }
    bool IsCalendarClipArt() const { return isCalendarClipArt_; }
    // Sets the kind and its name in one step, wherever an image takes its kind (made, read, given
    // back in the session). Both flags are kept as given, as a stream may hold both; clip art
    // names itself first.
    void SetKind(bool clipArt, bool calendarClipArt);

    // The designer adds an object for a picture handed to it: the picture is set and pending.
    void TakePendingPicture(const TVLPicture& picture);
    int EffectiveFitMode() const { return FitMode == 0 || FitMode == 1 ? FitMode : 2; }

    void Paint(platform::GdiCanvas& canvas) override;
    // Fits r to the picture by FitMode, then takes it as the bounds. A picture without width or
    // height is fitted as no picture.
    void SetBoundsFromRect(const platform::GdiRect& r) override;
    // The pixel rectangle SetBoundsFromRect gives the object for r.
    platform::GdiRect FittedRect(const platform::GdiRect& r) const;
    // 1 choose a picture file (then as 3), 2 the property dialog (Cancel keeps the object as it
    // was), 3 the dialog for a picture just given (Cancel gives false: the caller discards it),
    // 4 fit the bounds to the picture again.
    bool Execute(int action) override;
    // Loads a picture file as the dialog would without showing it; false for an empty name and a
    // file that is not a picture, with nothing changed.
    bool LoadFromFile(const QString& fileName, TObjectRect& placed) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    // Nothing at all for an empty picture or one without width or height.
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    // FitMode 0 is only moved; FitMode 1 resizes by its corners, keeping the proportions.
    void BeginResize(int x, int y, THandlePosition handle) override;
    void Resizing(int x, int y) override;
    void EndResize(int x, int y) override;
    bool ResizeBy(int dw, int dh) override;
    void FitToLabel() override;

    // The start folder of the open-picture dialogs.
    QString StartFolder() const;

private:
    bool RunDialog(int action);
    // After the dialog (or in place of it): an object left of the surface goes onto the label,
    // then the bounds follow the picture and fit mode.
    void ApplyFit();
    bool ProportionalCorner() const;
    int ProportionalY(int x) const;

    TVLPicture picture_;
    bool transparent_ = false;
    bool isClipArt_ = false;
    bool isCalendarClipArt_ = false;
};
