#include "aboutwindow.h"
#include "ui_aboutwindow.h"

#include "linkopener.h"
#include "richtext.h"
#include "windowframe.h"

const char *const aboutWindow::contactAddress = "https://www.example.org/";
const char *const aboutWindow::contactCaption = "example.org";

namespace {

QString descriptionDocument()
{
    const QStringList lines = {
        aboutWindow::tr("Brillorn: English is an educational software program in a series of "),
        aboutWindow::tr("programs teaching the keyboard in different languages.   "),
        QString(),
        aboutWindow::tr("Mission Statement"),
        QChar(0x201c) + aboutWindow::tr("You spent a long time learning how to read, write, and speak another language, "),
        aboutWindow::tr("now learn how to type it.") + QChar(0x201d) + QLatin1Char(' '),
    };
    QString paragraphs;
    for (const QString &line : lines) {
        const QString margins = QStringLiteral(
            "margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;");
        if (line.isEmpty())
            paragraphs += QStringLiteral("<p style=\"-qt-paragraph-type:empty; %1\"><br /></p>\n").arg(margins);
        else
            paragraphs += QStringLiteral("<p style=\" %1\">%2</p>\n").arg(margins, line.toHtmlEscaped());
    }
    return richtext::document(QStringLiteral("11"), paragraphs);
}

} // namespace

aboutWindow::aboutWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::aboutWindow)
{
    ui->setupUi(this);
    ui->label_4->setText(richtext::linkDocument(QUrl(QString::fromLatin1(contactAddress)),
                                                QString::fromLatin1(contactCaption), 11));
    ui->label_6->setText(descriptionDocument());
    linkopener::routeLinks(ui->label_4);
    setWindowFlags(windowframe::titleBarOnly);
    setFixedSize(width(), height());
    centreOnScreen();
}

aboutWindow::~aboutWindow()
{
    delete ui;
}

void aboutWindow::centreOnScreen()
{
    windowframe::centreOnScreen(this);
}
