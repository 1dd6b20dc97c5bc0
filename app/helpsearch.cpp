/*
 * Builds the question-search dialog: a label, a line edit, and search and close buttons. An event
 * filter on the edit routes Enter to txtSearchEnter. The button and Enter both search through
 * SearchAddress, but they differ on empty input and on the lotto phrase.
 */
#include "app/helpsearch.h"

#include "app/lotto.h"
#include "app/weblinks.h"
#include "common/msgtext.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmHSearch::TfrmHSearch(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(408, 61);
    // Tests may replace ShowLotto after construction.
    ShowLotto = [this] { app::ShowLotto(this); };
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(GetMsgText(30028), this), 0, 0, 1, 3);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->installEventFilter(this);
    layout->addWidget(txtSearch_, 1, 0);
    auto* search = new QPushButton(GetMsgText(30029), this);
    auto* close = new QPushButton(GetMsgText(30030), this);
    // Neither button becomes the auto-default, so Enter in the edit is left to the event filter.
    search->setAutoDefault(false);
    close->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &TfrmHSearch::btnSearchClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(search, 1, 1);
    layout->addWidget(close, 1, 2);
    txtSearch_->setFocus();
}

void TfrmHSearch::openSearch(const QString& text) {
    // When SearchAddress yields no address nothing opens, yet both callers still close the dialog.
    if (const std::optional<QUrl> url = app::SearchAddress(GetMsgText(30038), text))
        app::OpenWebAddressOrSay(this, url->toString(QUrl::FullyEncoded));
}

void TfrmHSearch::btnSearchClick() {
    const QString text = txtSearch_->text().trimmed();
    // An empty box opens message 30037's text as an address instead of a search.
    if (text.isEmpty())
        app::OpenWebAddressOrSay(this, GetMsgText(30037));
    else
        openSearch(text);
    close();
}

void TfrmHSearch::txtSearchEnter() {
    // Blanks alone are no search: Enter waits for a text.
    const QString text = txtSearch_->text().trimmed();
    if (text.isEmpty()) return;
    // Only Enter checks for the lotto phrase. The button searches for it like any other text.
    if (text == app::kLottoPhrase)
        ShowLotto();
    else
        openSearch(text);
    close();
}

bool TfrmHSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtSearchEnter();
            // Consuming the key keeps the dialog from ever seeing this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace app {
void ShowQuestionSearch(QWidget* owner) {
    TfrmHSearch box(owner);
    box.exec();
}
} // namespace app
