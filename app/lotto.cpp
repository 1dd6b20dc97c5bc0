/*
 * Draws five games of six distinct lotto numbers and shows each game on a grid of 45 numbered
 * cells. The constructor lays out one column per game, with a hidden gauge and a named fixed-size
 * panel. CreateNumberPanels then finds those panels by name and fills cells_ game by game, the
 * order Cell indexes. btnRandomClick reseeds, clears every cell and draws the games in turn, and
 * MarkedNumbers reads back each cell's marked property.
 */
#include "app/lotto.h"

#include "app/mazelibrary.h"

#include <QDateTime>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

std::array<int, kLottoPicks> DrawLottoNumbers(MazeRandom& random) {
    std::array<int, kLottoPicks> picks{};
    for (int i = 0; i < kLottoPicks; ++i) {
        int n = 0;
        // Redraws until n differs from every pick so far; only picks[0, i) is searched, since
        // later slots still hold their zero start.
        do n = random.Random(kLottoNumbers) + 1;
        while (std::find(picks.begin(), picks.begin() + i, n) != picks.begin() + i);
        picks[std::size_t(i)] = n;
    }
    return picks;
}

void ShowLotto(QWidget* owner) {
    TfrmLotto window(owner);
    window.exec();
}

} // namespace app

namespace {

constexpr int kCellWidth = 20;
constexpr int kCellHeight = 30;
constexpr int kCellsPerRow = 7;

// Pauses without letting the user close the window under the draw.
void waitWithoutInput(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // User input is held back, but timers and painting still run, so the gauge repaints while the
    // draw waits.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void paintCell(QLabel* cell, bool marked) {
    cell->setProperty("marked", marked);
    cell->setStyleSheet(marked ? QStringLiteral("background: black; color: white; border: 1px outset grey;")
                               : QStringLiteral("background: white; color: black; border: 1px inset grey;"));
}

} // namespace

TfrmLotto::TfrmLotto(QWidget* owner) : QDialog(owner), random_(std::make_unique<app::MazeRandom>()) {
    setWindowTitle(QStringLiteral("로또 자동번호"));
    Wait = waitWithoutInput;
    auto* layout = new QVBoxLayout(this);
    auto* games = new QHBoxLayout();
    for (int game = 1; game <= app::kLottoGames; ++game) {
        auto* column = new QVBoxLayout();
        column->addWidget(new QLabel(QStringLiteral("Game %1").arg(game), this), 0, Qt::AlignHCenter);
        auto* gauge = new QProgressBar(this);
        gauge->setRange(0, 100);
        gauge->hide();
        gauges_[std::size_t(game - 1)] = gauge;
        column->addWidget(gauge);
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("panGame%1").arg(game));
        // Rounds up: 45 numbers in rows of 7 take (45 + 6) / 7 = 7 rows, so the panel is 142 by
        // 212 pixels with its 1-pixel border.
        const int rows = (app::kLottoNumbers + kCellsPerRow - 1) / kCellsPerRow;
        panel->setFixedSize(kCellsPerRow * kCellWidth + 2, rows * kCellHeight + 2);
        column->addWidget(panel);
        games->addLayout(column);
    }
    layout->addLayout(games);
    auto* buttons = new QHBoxLayout();
    auto* random = new QPushButton(QStringLiteral("자동번호"), this);
    auto* close = new QPushButton(QStringLiteral("종료"), this);
    connect(random, &QPushButton::clicked, this, &TfrmLotto::btnRandomClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch(1);
    buttons->addWidget(random);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Must follow the loop above, since the cells go into panels found by their object names.
    CreateNumberPanels();
}

void TfrmLotto::CreateNumberPanels() {
    for (int game = 1; game <= app::kLottoGames; ++game) {
        auto* panel = findChild<QWidget*>(QStringLiteral("panGame%1").arg(game));
        for (int k = 1; k <= app::kLottoNumbers; ++k) {
            auto* cell = new QLabel(QString::number(k), panel);
            // Number 45 lands at column 44 % 7 = 2, row 44 / 7 = 6, that is at (41, 181).
            const int column = (k - 1) % kCellsPerRow, row = (k - 1) / kCellsPerRow;
            cell->setGeometry(column * kCellWidth + 1, row * kCellHeight + 1, kCellWidth, kCellHeight);
            cell->setAlignment(Qt::AlignCenter);
            QFont bold = cell->font();
            bold.setBold(true);
            cell->setFont(bold);
            cell->setProperty("number", k);
            paintCell(cell, false);
            cells_.push_back(cell);
        }
    }
}

void TfrmLotto::ClearPanels() {
    for (QLabel* cell : cells_) paintCell(cell, false);
}

QLabel* TfrmLotto::Cell(int game, int number) const {
    // Relies on cells_ holding 45 cells per game in order: game 2, number 1 is index 45.
    return cells_[std::size_t((game - 1) * app::kLottoNumbers + number - 1)];
}

std::vector<int> TfrmLotto::MarkedNumbers(int game) const {
    std::vector<int> marked;
    for (int k = 1; k <= app::kLottoNumbers; ++k)
        if (Cell(game, k)->property("marked").toBool()) marked.push_back(k);
    return marked;
}

void TfrmLotto::btnRandomClick() {
    // Wait runs an event loop, so a call arriving during a draw returns at once instead of drawing
    // into the same cells.
    if (drawing_) return;
    drawing_ = true;
    // Only the low 32 bits of the millisecond clock become the seed.
    random_->SetSeed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    ClearPanels();
    for (int game = 1; game <= app::kLottoGames; ++game) {
        gauges_[std::size_t(game - 1)]->show();
        DrawGame(game);
        gauges_[std::size_t(game - 1)]->hide();
    }
    drawing_ = false;
}

void TfrmLotto::DrawGame(int game) {
    QProgressBar* gauge = gauges_[std::size_t(game - 1)];
    const std::array<int, app::kLottoPicks> picks = app::DrawLottoNumbers(*random_);
    for (int i = 1; i <= app::kLottoPicks; ++i) {
        // Six steps of 15 take the gauge to 90; the final 100 is set after the numbers are shown.
        gauge->setValue(i * 15);
        Wait(100);
    }
    for (const int n : picks) paintCell(Cell(game, n), true);
    gauge->setValue(100);
    Wait(100);
}
