// Slots of the game window that nothing in the program calls; they answer
// by name only (the numbered and renamed ones are in the generated base
// zorimelSlots, tools/slotgen/slots.table).
#include "zorimel.h"
#include "ui_zorimel.h"

void zorimel::raiseTabFingers()
{
    ui->frameTabShield->show();
    ui->frameTabShield->raise();
}
