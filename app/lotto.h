#pragma once
// TfrmLotto: five games of six lotto numbers, drawn one game after another.
#include "app/mazelibrary.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;

namespace app {

inline constexpr int kLottoGames = 5;
inline constexpr int kLottoNumbers = 45;
inline constexpr int kLottoPicks = 6;

// Six different numbers 1 .. 45 in the order drawn.
std::array<int, kLottoPicks> DrawLottoNumbers(MazeRandom& random);

} // namespace app

class TfrmLotto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLotto(QWidget* owner = nullptr);

    // How long the draw pauses between numbers, in milliseconds (tests make it return at once).
    std::function<void(int ms)> Wait;

    void btnRandomClick();
    // The numbers shown black for a game (1 .. 5), ascending.
    std::vector<int> MarkedNumbers(int game) const;
    QLabel* Cell(int game, int number) const;

private:
    void CreateNumberPanels();
    void ClearPanels();
    void DrawGame(int game);
    std::vector<QLabel*> cells_; // game by game, 45 each
    std::array<QProgressBar*, app::kLottoGames> gauges_{};
    std::unique_ptr<app::MazeRandom> random_;
    bool drawing_ = false;
};

namespace app {
void ShowLotto(QWidget* owner);
}
