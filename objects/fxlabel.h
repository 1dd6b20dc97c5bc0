#pragma once
// TVLFxLabel: the function label, a text made from a template with placeholders for a serial
// number and the date and time. The surface shows the caption expanded from the start number when
// it was last confirmed or read; every print expands the template anew with the running counter
// and then counts on by StepNo, so each label of a sheet gets the next number.
#include "objects/textcustomlabel.h"

class TVLFxLabel : public TVLCustomLabel {
public:
    explicit TVLFxLabel(TVLObjectHost* designer);

    int StartNo = 1;
    int EndNo = 0; // kept, edited and saved; nothing else uses it
    int StepNo = 1;
    QString TokenStr; // the template
    // Kept to be saved: the record's spare integer stores Digits (see the record part).
    int SpareInt = 0;
    std::uint8_t SpareFlag = 0;
    bool AutoIncrement = true;
    int Digits = 1; // minimum digits of the serial number, zero padded
    int CurrentNo = 0;

    // The template with every placeholder filled in, the serial from value, at this moment.
    QString ExpandPlaceholders(const QString& text, int value) const;
    // The caption as the surface shows it: the template expanded with the start number.
    void UpdateCaption();

    // Every action opens the dialog; true after OK (a new label whose dialog is cancelled goes).
    bool Execute(int action) override;
    // The template expanded with the counter, as a text box; then the counter counts on.
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    void ResetSequence() override;
};
