#include "zorimel.h"
#include "ui_zorimel.h"

#include "centring.h"

#include <QApplication>
#include <QDesktopWidget>

zorimel::zorimel(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::zorimel)
{
    ui->setupUi(this);
    setFixedSize(width(), height());
}

zorimel::~zorimel()
{
    delete ui;
}

void zorimel::openZorimel()
{
    show();
    centreOnScreen();
}

void zorimel::centreOnScreen()
{
    const QRect available = QApplication::desktop()->availableGeometry();
    move(centredTopLeft(frameGeometry(), available));
}
