#include "instructions.h"
#include "ui_instructions.h"

#include "helpmap.h"
#include "helppages.h"
#include "windowframe.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const char *const frameStyle = "border-color: black;\nborder-width: 2px;\nborder-style: solid;";

} // namespace

instructions::instructions(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::instructions)
{
    ui->setupUi(this);
    ui->textEdit_2->setHtml(helppages::startingTheGame());
    ui->textEdit->setHtml(helppages::buttons());
    ui->textBrowser_4->setHtml(helppages::virtualInstructor());
    ui->textEdit_5->setHtml(helppages::afterTheGame());
    buildMap();
    // "Close Window" hides the window; whoever opened it hears of it.
    connect(ui->mgExitButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->mgExitButton, &QPushButton::clicked, this, &instructions::closed);
    windowframe::settle(this, windowframe::titleBarOnly);
}

instructions::~instructions()
{
    delete ui;
}

// Lays the frames over the picture in the stacking order of the map table, so
// that where frames overlap the one that the table puts higher is on top. The
// page's other labels take their places in the same order.
void instructions::buildMap()
{
    for (const helpmap::MapLayer &layer : helpmap::layers) {
        const QString name = QLatin1String(layer.objectName);
        if (layer.entry < 0) {
            if (QWidget *existing = ui->tab_5->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
                existing->raise();
            continue;
        }
        auto *frame = new QLabel(ui->tab_5);
        frame->setObjectName(name);
        frame->setGeometry(layer.frame);
        frame->setStyleSheet(QLatin1String(frameStyle));
        frame->raise();
    }
    ui->map->lower();
}

void instructions::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!ui->tab_5->isVisible())
        return;
    const QPoint pagePoint = ui->tab_5->mapFrom(this, event->pos());
    if (!ui->tab_5->rect().contains(pagePoint))
        return;
    const int entry = helpmap::entryAt(pagePoint);
    if (entry >= 0)
        ui->mgDisplay->setText(helpmap::entryText(entry));
}
