/*
 * Builds the about window: the README's name as its contact caption, shown as plain text, and a
 * description made of rich-text paragraphs. Its "Close Window" button hides the window and then
 * emits closed().
 */
#include "aboutwindow.h"
#include "ui_aboutwindow.h"

#include "richtext.h"
#include "windowframe.h"

const char *const aboutWindow::contactCaption = "README.md";

namespace {

QString descriptionDocument()
{
    // Each entry becomes one paragraph and an empty entry an empty paragraph. The curly quotes
    // around the mission statement are added outside the translated text.
    const QStringList lines = {
        aboutWindow::tr("Brillorn: English is an educational software program in a series of "),
        aboutWindow::tr("programs teaching the keyboard in different languages.   "),
        QString(),
        aboutWindow::tr("Mission Statement"),
        QChar(0x201c) + aboutWindow::tr("You spent a long time learning how to read, write, and speak another language, "),
        aboutWindow::tr("now learn how to type it.") + QChar(0x201d) + QLatin1Char(' '),
    };
    QString paragraphs;
    for (const QString &line : lines)
        paragraphs += line.isEmpty() ? richtext::emptyParagraph() : richtext::paragraph(line.toHtmlEscaped());
    return richtext::document(QStringLiteral("11"), paragraphs);
}

} // namespace

aboutWindow::aboutWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::aboutWindow)
{
    ui->setupUi(this);
    // Plain text, so the caption is shown as it stands and never read as markup.
    ui->label_4->setTextFormat(Qt::PlainText);
    ui->label_4->setText(QString::fromLatin1(contactCaption));
    ui->label_6->setText(descriptionDocument());
    // "Close Window" hides the window; whoever opened it hears of it.
    connect(ui->awExitButton, &QPushButton::clicked, this, &QWidget::hide);
    // Connected after hide, and Qt calls slots in the order they were connected, so a listener to
    // closed() finds the window already hidden.
    connect(ui->awExitButton, &QPushButton::clicked, this, &aboutWindow::closed);
    windowframe::settle(this, windowframe::titleBarOnly);
}

aboutWindow::~aboutWindow()
{
    // The form is owned through a plain pointer and freed only here.
    delete ui;
}
