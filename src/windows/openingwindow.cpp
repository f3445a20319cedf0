#include "openingwindow.h"
#include "ui_openingwindow.h"

#include "linkopener.h"
#include "richtext.h"
#include "windowframe.h"

const char *const openingWindow::demoVideosAddress =
    "https://www.youtube.com/results?search_query=Brillorn+English+typing+tutor";

openingWindow::openingWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::openingWindow)
{
    ui->setupUi(this);
    ui->label_6->setText(richtext::linkDocument(QUrl(QString::fromLatin1(demoVideosAddress)),
                                                tr("Demonstration Videos"), 12, 12));
    linkopener::routeLinks(ui->label_6);
    linkopener::routeLinks(ui->label_2);
    windowframe::settle(this);
}

openingWindow::~openingWindow()
{
    delete ui;
}

void openingWindow::openDemo()
{
}
