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
    connect(ui->startLearnRussianTyping, &QPushButton::clicked, this, &openingWindow::startRequested);
    connect(ui->openInstructions, &QPushButton::clicked, this, &openingWindow::instructionsRequested);
    connect(ui->owInstructionsForSE, &QPushButton::clicked, this, &openingWindow::selfExploreRequested);
    connect(ui->owExploreTheWorld, &QPushButton::clicked, this, &openingWindow::exploreWorldRequested);
    connect(ui->owAboutButton, &QPushButton::clicked, this, &openingWindow::aboutRequested);
    connect(ui->owExitPushButton, &QPushButton::clicked, this, &QWidget::close);
    windowframe::settle(this);
}

openingWindow::~openingWindow()
{
    delete ui;
}

void openingWindow::openDemo()
{
}
