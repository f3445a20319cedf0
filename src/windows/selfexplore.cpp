/*
 * Fills the self-explore window's text edit with a fixed document and makes its "Close Window"
 * button hide the window and emit closed. Each paragraph is a list of runs. A run of plain spaces
 * goes in with the size alone; any other run goes in the form's font, escaped, with no-break
 * spaces written as &nbsp;. Empty 11 pt paragraphs stand between the text paragraphs, and
 * richtext::document wraps it all in an 8.25 pt body.
 */
#include "selfexplore.h"
#include "ui_selfexplore.h"

#include "richtext.h"
#include "windowframe.h"

namespace {

// One paragraph with zero margins; each run is set at 11 pt, text runs in the
// form's font, runs of blanks in the size alone.
QString paragraph(std::initializer_list<QString> runs)
{
    QString body;
    for (const QString &run : runs) {
        // A run is blank only when it is non-empty, all white space, and holds no no-break space.
        // trimmed() also strips U+00A0, so without the last test, nbsp + " " would count as blank
        // and lose its &nbsp;. " " is blank.
        const bool blank = run.trimmed().isEmpty() && !run.isEmpty() && !run.contains(QChar(0x00a0));
        if (blank)
            body += QStringLiteral("<span style=\" font-size:11pt;\">%1</span>").arg(run);
        else
            body += QStringLiteral("<span style=\" font-family:'MS Shell Dlg 2,sans-serif'; font-size:11pt;\">%1</span>")
                        .arg(run.toHtmlEscaped().replace(QChar(0x00a0), QStringLiteral("&nbsp;")));
    }
    // The runs are joined with nothing between them; richtext::paragraph adds the zero margins and
    // the closing line break.
    return richtext::paragraph(body);
}

QString emptyParagraph()
{
    return richtext::emptyParagraph(QStringLiteral(" font-size:11pt;"));
}

QString selfExploreDocument()
{
    // No-break spaces survive as &nbsp;, so the paragraph of nbsp and a space still holds text,
    // unlike the empty paragraphs.
    const QString nbsp(QChar(0x00a0));
    const QString paragraphs =
        paragraph({selfExplore::tr("Self-exploring is a learning tool for finding out how things are done. "
                                   "It lets a person learn at their own pace and in their own manner. "
                                   "It usually happens outside the normal teaching environment. ")})
        + emptyParagraph()
        + paragraph({selfExplore::tr("Explore the English language in your own manner with the on-screen keyboard "
                                     "in the main tutorial / game area.")
                     + nbsp + nbsp + nbsp + nbsp})
        + paragraph({nbsp + QStringLiteral(" ")})
        + paragraph({selfExplore::tr("There, the player can self-explore both the English Alphabet Bar and the "
                                     "on-screen keyboard at any time."),
                     QStringLiteral(" ")})
        + emptyParagraph()
        + paragraph({selfExplore::tr("When no game is being played, every key pressed on the computer's keyboard "
                                     "lights up the on-screen keyboard"),
                     QStringLiteral(" "),
                     selfExplore::tr("and the matching letter or character on the English Alphabet Bar in gold."),
                     QStringLiteral(" ")})
        + emptyParagraph()
        + paragraph({selfExplore::tr("Moving the mouse over the English Alphabet Bar or the on-screen keyboard "
                                     "lights up the matching letters or characters in blue.")})
        + emptyParagraph()
        + paragraph({selfExplore::tr("The English alphabet can be highlighted with different colors, as found in "
                                     "the Advanced Options. ")})
        + emptyParagraph()
        + paragraph({selfExplore::tr("With repeated usage, the new alphabet will be easier to know."),
                     QStringLiteral(" ")})
        + emptyParagraph()
        + paragraph({selfExplore::tr("Highlight and Lines are only when the game is in play.")})
        + emptyParagraph();
    // The body size is passed as text, so the fraction goes in exactly as written.
    return richtext::document(QStringLiteral("8.25"), paragraphs);
}

} // namespace

selfExplore::selfExplore(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::selfExplore)
{
    ui->setupUi(this);
    ui->textEdit->setHtml(selfExploreDocument());
    // "Close Window" hides the window; whoever opened it hears of it.
    connect(ui->seExitbutton, &QPushButton::clicked, this, &QWidget::hide);
    // Slots run in the order they were connected, so the window is already hidden when closed is
    // emitted.
    connect(ui->seExitbutton, &QPushButton::clicked, this, &selfExplore::closed);
    // With titleBarOnly there is no close button, so the window is left only through its own
    // button.
    windowframe::settle(this, windowframe::titleBarOnly);
}

selfExplore::~selfExplore()
{
    delete ui;
}
