#pragma once
// The print preview of the main window for now: the whole sheet rendered into a print-preview
// control in a plain window with page, zoom and print buttons. The print-preview window with its
// options takes its place later.
#include <QDialog>

class QLabel;
class TVLDesigner;
class TVLPPreview;
namespace setup {
struct MainSettings;
}

namespace app {

class TfrmPlainPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPlainPreview(QWidget* owner = nullptr);
    TVLPPreview& Preview() const { return *preview_; }
    // Sets the preview up from the settings and the designer, then renders the sheet; false when
    // nothing could be rendered (the reason is shown).
    bool Render(TVLDesigner& designer, const setup::MainSettings& s);
    QLabel* PageLabel() const { return page_; }

private:
    void showPage();
    TVLPPreview* preview_;
    QLabel* page_;
};

// The paper of the preview for a sheet's paper code; false when the code names none (the paper
// stays as it was).
bool SetPreviewPaper(TVLPPreview& preview, const QString& paperCode, long double width, long double height);

// The caption of a preview opened from a button: its hint up to the first "("; from a menu item: empty.
QString PreviewCaptionFor(const QString& hint, bool fromButton);

} // namespace app
