#pragma once
// The printer test page of the print-preview and printer-offset windows: lines of advice and two
// lines 30 mm from the paper's left and top edges, moved by the printer profile's offsets, so the
// user can measure how far the printer feeds the paper off.
#include <QString>
#include <vector>

class QPrinter;
class QWidget;
class TVLPPreview;

namespace platform {
class IniFile;
}

namespace app {

struct TTestPageLine {
    int Below = 0; // millimetres below the first line
    QString Text;
};

// The advice of the print-preview window: texts of the language ini (a single blank for a missing one).
std::vector<TTestPageLine> PreviewTestPageLines(const platform::IniFile& languageIni);
// The advice of the options dialog: the same texts up to the line 141 mm below the first.
std::vector<TTestPageLine> OptionsTestPageLines();
// The advice of the printer-offset window.
std::vector<TTestPageLine> OffsetTestPageLines();

// Records the page on the preview's current page: the lines in "굴림" 10 points bold at
// x = left + 40 mm and y = Round(top + 40) + Below mm, then with a clear brush and the pen width
// (millimetres) the lines from (left + 30, top + 30) to (left + 190, top + 30) and to
// (left + 30, top + 200).
void RecordTestPage(TVLPPreview& preview, const std::vector<TTestPageLine>& lines, long double left,
                    long double top, long double penWidth);

// Records the page on a preview of its own and prints it on the current printer; false when the
// printer did not take it (the print engine has said why).
bool PrintTestPage(QWidget* owner, const std::vector<TTestPageLine>& lines, long double left, long double top,
                   long double penWidth);

// The words after a print that the print system took: message, then where it went (the queue or
// the file of printer), so the user knows where to look for the page.
QString SentToText(const QString& message, const QPrinter& printer);

} // namespace app
