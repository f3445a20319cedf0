#pragma once

#include <QMainWindow>

namespace Ui { class selfExplore; }

// The self-explore window: a fixed text that invites the user to explore the
// on-screen keyboard and the English Alphabet Bar outside a game.
class selfExplore : public QMainWindow
{
    Q_OBJECT

public:
    explicit selfExplore(QWidget *parent = nullptr);
    ~selfExplore() override;

signals:
    // The user closed the window with its "Close Window" button; the window
    // has hidden itself.
    void closed();

private:
    Ui::selfExplore *ui;
};
