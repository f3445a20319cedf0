/*
 * Builds the menu window from its form, turns its buttons into the request signals it declares,
 * and reports on screen when the demonstration link could not be opened. The link label gets its
 * rich text from richtext::linkDocument, and its clicks go through linkopener with a callback into
 * showLinkOutcome; the other link label is routed without one. windowframe::settle runs last,
 * after setupUi, so the size it fixes is the one the form gave.
 */
#include "openingwindow.h"
#include "ui_openingwindow.h"

#include "linkopener.h"
#include "richtext.h"
#include "windowframe.h"

#include <QLabel>

const char *const openingWindow::demoVideosAddress =
    "https://www.youtube.com/results?search_query=Brillorn+English+typing+tutor";

openingWindow::openingWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::openingWindow)
{
    ui->setupUi(this);
    // The link paragraph has 12 px above and below it at 12 pt, and linkDocument escapes the
    // caption.
    ui->label_6->setText(richtext::linkDocument(QUrl(QString::fromLatin1(demoVideosAddress)),
                                                tr("Demonstration Videos"), 12, 12));
    linkopener::routeLinks(ui->label_6, [this](const QUrl &url, bool opened) { showLinkOutcome(url, opened); });
    linkopener::routeLinks(ui->label_2);
    connect(ui->startLearnRussianTyping, &QPushButton::clicked, this, &openingWindow::startRequested);
    connect(ui->openInstructions, &QPushButton::clicked, this, &openingWindow::instructionsRequested);
    connect(ui->owInstructionsForSE, &QPushButton::clicked, this, &openingWindow::selfExploreRequested);
    connect(ui->owExploreTheWorld, &QPushButton::clicked, this, &openingWindow::exploreWorldRequested);
    connect(ui->owAboutButton, &QPushButton::clicked, this, &openingWindow::aboutRequested);
    // Exit closes the menu itself instead of asking through a signal.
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

void openingWindow::showLinkOutcome(const QUrl &url, bool opened)
{
    if (opened) {
        if (linkMessage)
            linkMessage->hide();
        return;
    }
    // The label is made once and kept; each later failure only replaces its text.
    if (!linkMessage) {
        // The free band under the bottom row of buttons, across the window.
        linkMessage = new QLabel(ui->centralwidget);
        linkMessage->setObjectName(QStringLiteral("linkMessage"));
        linkMessage->setGeometry(20, 516, 660, 34);
        linkMessage->setStyleSheet(QStringLiteral("font: 9pt \"MS Shell Dlg 2\"; color: rgb(0, 0, 0);"));
        linkMessage->setAlignment(Qt::AlignCenter);
        // Plain text, so the address is shown as typed and never read as markup.
        linkMessage->setTextFormat(Qt::PlainText);
        // The address can be selected and copied into a browser.
        linkMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    linkMessage->setText(tr("No web browser could be started. Open this address in one:") + QLatin1Char('\n')
                         + url.toString());
    linkMessage->show();
    linkMessage->raise();
}
