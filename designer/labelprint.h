#pragma once
// Rendering the whole sheet into the print preview, label by label: the common layer on every
// label, each label's own design from its label file or from the surface, printer offsets, clip
// adjustment, serial numbers counting on across labels, and the label outlines (cut lines).
//
// While the sheet renders, pending events run after the common layer and after every label, but
// only the stop button of the progress window takes input: the designer, the main window and
// everything else the user touches meanwhile stay as they are.
#include "designer/designer.h"
#include "designer/progresswindow.h"
#include "print/preview.h"

#include <QString>
#include <QStringList>
#include <functional>

struct TSheetPrintResult {
    // The sheet was rendered whole. False when nothing was rendered (Error says why) and when a
    // label was left out (LabelsLeftOut names it, Error says it in a sentence).
    bool Ok = false;
    bool Rendered = false; // the preview holds the sheet, whole or not
    bool Stopped = false;  // the stop button ended the rendering early
    QString Error;
    int Done = 0;  // label designs rendered (the common layer counts as one)
    int Total = 0; // label designs to render
    // What was left out and why, one line each: a label whose design did not read, the label on the
    // surface when it could not be put into the document.
    QStringList Warnings;
    std::vector<int> LabelsLeftOut; // 0 the common layer
};

struct TSheetPrintOptions {
    bool DrawOutlines = true;
    bool ApplyPrinterOffsets = false;
    // False for a program without a screen: no progress window is shown, no events run meanwhile and
    // nothing can stop the rendering.
    bool ShowProgress = true;
    // Called after each step of the progress (tests press the stop button from here).
    std::function<void(TfrmPrintProg& window)> OnProgress;
};

// Clears the preview and renders the designer's sheet into it, then shows the first page. A sheet
// with more labels than a design holds, or whose labels have no size, renders nothing; so does a
// call made while another rendering runs.
TSheetPrintResult PrintToPreview(TVLDesigner& designer, TVLPPreview& preview,
                                 const TSheetPrintOptions& options);
// The form of the print windows' calls; flag is not read.
TSheetPrintResult PrintToPreview(TVLDesigner& designer, TVLPPreview& preview, bool drawOutlines, bool flag,
                                 bool applyPrinterOffsets);

// The outlines of every label (cut lines, recorded as outline objects) with the designer's outline
// colour and width (millimetres, whatever the ruler unit), in the designer's orientation; regular
// and mixed sheets alike.
void DrawLabelOutlines(TVLDesigner& designer, TVLPPreview& preview, long double ox, long double oy);
