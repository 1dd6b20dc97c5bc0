#pragma once
// TfrmHSearch: the question-search box; opens the maker's Q/A board, searched for the text typed.
#include <QDialog>
#include <functional>

class QLineEdit;

namespace app {
// The phrase that opens the lotto window instead of a search.
inline constexpr QStringView kLottoPhrase = u"blue fox ate a pie qz";
} // namespace app

class TfrmHSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHSearch(QWidget* owner = nullptr);

    // Opens the lotto window (tests replace it).
    std::function<void()> ShowLotto;

    void btnSearchClick();
    // Enter in the edit.
    void txtSearchEnter();
    QLineEdit* SearchEdit() const { return txtSearch_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openSearch(const QString& text);
    QLineEdit* txtSearch_ = nullptr;
};

namespace app {
void ShowQuestionSearch(QWidget* owner);
}
