/*
 * Fills the explore window. An introduction goes into one label, and each of the table's links
 * goes into the label its row names: a tooltip, a link with its caption, and routing of its clicks
 * through linkopener. Its "Close Window" button hides the window and then emits closed(). The
 * table holds its captions and tooltips untranslated (QT_TR_NOOP), and the constructor translates
 * them with tr() as it sets each label.
 */
#include "exploreworld.h"
#include "ui_exploreworld.h"

#include "linkopener.h"
#include "richtext.h"
#include "windowframe.h"

#include <QLabel>

// Rows "Color", "Learn English", "Translator" and "Other", two links each.
const exploreWorld::Link exploreWorld::links[linkCount] = {
    {"label_11", "https://color.adobe.com/create/color-wheel", QT_TR_NOOP("Adobe Color"),
     QT_TR_NOOP("Adobe Color: a colour wheel for building colour schemes")},
    {"label_12", "https://colorhunt.co/", QT_TR_NOOP("Color Hunt"),
     QT_TR_NOOP("Color Hunt: colour palettes picked and shared by a community")},
    {"promptx", "https://www.bbc.co.uk/learningenglish/", QT_TR_NOOP("bbc.co.uk"),
     QT_TR_NOOP("BBC Learning English: free English lessons")},
    {"promptx_4", "https://learnenglishkids.britishcouncil.org/", QT_TR_NOOP("LearnEnglish Kids | British Council"),
     QT_TR_NOOP("LearnEnglish Kids: English for children from the British Council")},
    {"label_2", "https://www.deepl.com/translator", QT_TR_NOOP("deepl.com"),
     QT_TR_NOOP("DeepL Translator: an online translator")},
    {"label_3", "https://translate.google.com/", QT_TR_NOOP("translate.google.com"),
     QT_TR_NOOP("Google Translate: an online translator")},
    {"label_9", "https://www.amazon.com/s?k=english+us+keyboard+stickers", QT_TR_NOOP("Keyboard stickers"),
     QT_TR_NOOP("English (US) keyboard stickers in a web shop")},
    {"label_5", "https://www.youtube.com/results?search_query=how+to+change+your+computer%27s+language",
     QT_TR_NOOP("YouTube:  How to change your computer's language"),
     QT_TR_NOOP("Videos on YouTube about changing your computer's language")},
};

namespace {

QString introductionDocument()
{
    // Each line is one paragraph. It is escaped before it goes into an 11pt span inside a document
    // whose base size is 10.
    const QString lines[] = {
        exploreWorld::tr("These are links to the Internet to learn more about color matching, English, language "),
        exploreWorld::tr("translators, how to change your computers language on text editors."),
    };
    QString paragraphs;
    for (const QString &line : lines)
        paragraphs += richtext::paragraph(
            QStringLiteral("<span style=\" font-size:11pt;\">%1</span>").arg(line.toHtmlEscaped()));
    // A trailing empty paragraph leaves a blank line under the introduction.
    paragraphs += richtext::emptyParagraph();
    return richtext::document(QStringLiteral("10"), paragraphs);
}

} // namespace

exploreWorld::exploreWorld(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::exploreWorld)
{
    ui->setupUi(this);
    ui->label->setText(introductionDocument());
    for (const Link &link : links) {
        // Each row's labelName must match the object name of a QLabel inside the form's central
        // widget, because the label is looked up by that name.
        auto *label = ui->centralwidget->findChild<QLabel *>(QLatin1String(link.labelName));
        // tr() here translates, in this class's context, the text that QT_TR_NOOP only marked in
        // the table.
        label->setToolTip(richtext::textDocument(tr(link.toolTip), 10));
        // The address is stored as Latin-1 text and becomes a QUrl here; the caption is the text
        // shown for it.
        label->setText(richtext::linkDocument(QUrl(QString::fromLatin1(link.address)), tr(link.caption), 11));
        linkopener::routeLinks(label);
    }
    // "Close Window" hides the window; whoever opened it hears of it.
    connect(ui->etwExitButton, &QPushButton::clicked, this, &QWidget::hide);
    // Connected after hide, so in Qt's connection order the window is already hidden when closed()
    // reaches its listeners.
    connect(ui->etwExitButton, &QPushButton::clicked, this, &exploreWorld::closed);
    windowframe::settle(this, windowframe::titleBarOnly);
}

exploreWorld::~exploreWorld()
{
    // The form is owned through a plain pointer and freed only here.
    delete ui;
}
