#pragma once
#include <QMainWindow>

namespace Ui { class zorimel; }

// The game window: the on-screen keyboard, the ABC bar, the typing game and
// all option panels. Its single instance owns the state of the whole program.
class zorimel : public QMainWindow
{
    Q_OBJECT

public:
    explicit zorimel(QWidget *parent = nullptr);
    ~zorimel() override;

public slots:
    void openZorimel();

private:
    void centreOnScreen();

    Ui::zorimel *ui;
};
