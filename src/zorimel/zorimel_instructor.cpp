// The instructor beside the game fields: the greeting label, the message
// label with the hints, warnings and the play-again question, and the
// letter-number label.
//
// A message is cleared some seconds after it appeared. The clear belongs to
// the message it was scheduled for (and to its game): a later message, the
// play-again question at the end of a quick game for one, stays until its
// own clear.
#include "zorimel.h"
#include "ui_zorimel.h"

#include <QTableWidget>

namespace {

const char *const playAgainText = "Would you like\nto play again?";
constexpr int messageClearDelayMs = 7000;
constexpr int greetingMessageMs = 2000;

// The hint cards mes1 ... mes7 hold the texts of the instructor's hints.
QLabel *Ui::zorimel::*const hintCards[] = {
    &Ui::zorimel::mes1, &Ui::zorimel::mes2, &Ui::zorimel::mes3, &Ui::zorimel::mes4,
    &Ui::zorimel::mes5, &Ui::zorimel::mes6, &Ui::zorimel::mes7,
};

} // namespace

void zorimel::showMessage(const QString &text, int clearAfterMs)
{
    ++messageSerial;
    ui->display2->clear();
    ui->display2->setText(text);
    if (clearAfterMs > 0)
        clearMessageLater(clearAfterMs);
}

void zorimel::clearMessageLater(int ms)
{
    const int serial = messageSerial;
    gameModel.steps().after(ms, [this, serial] {
        if (serial == messageSerial)
            clearGoodJob();
    });
}

void zorimel::showHint(int card)
{
    showMessage((ui->*hintCards[card - 1])->text(), messageClearDelayMs);
}

void zorimel::showFadeWarning(const QString &text)
{
    showMessage(text, messageClearDelayMs);
}

void zorimel::wouldYouLikeToPlayAgain()
{
    showMessage(QLatin1String(playAgainText));
}

void zorimel::clearGoodJob()
{
    ui->display2->clear();
}

void zorimel::clearDis2()
{
    clearGoodJob();
}

// The greeting label speaks for two seconds.
void zorimel::insMessages()
{
    ui->display2->clear();
    ui->display3->show();
    const QTableWidgetItem *item = ui->table->item(0, 1);
    ui->display3->setText(item ? item->text() : QString());
    gameModel.steps().after(greetingMessageMs, [this] { clearDis3(); }, StepScheduler::Tag::Untagged);
}

void zorimel::clearDis3()
{
    ui->display3->hide();
}

void zorimel::clearTextEdit()
{
}

void zorimel::clearLables()
{
}

void zorimel::letterOAlphabetNone()
{
    ui->letterOfAlphabet2->clear();
}

void zorimel::letterOAlphabet()
{
    ui->letterOfAlphabet2->setText(QStringLiteral("Letter-number: ") + letterNumberText);
}

// The same number again leaves the label as it is (nothing to repaint).
void zorimel::numToString()
{
    ui->letterOfAlphabet2->setText(QStringLiteral("Letter-number: ") + QString::number(currentCharIndex + 1));
}
