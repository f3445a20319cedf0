#pragma once

#include <QMainWindow>

namespace Ui { class aboutWindow; }

// The about window: what the program is, its mission statement, who made it
// and where to reach them.
class aboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit aboutWindow(QWidget *parent = nullptr);
    ~aboutWindow() override;

    // The maker's contact site and the caption that names it.
    static const char *const contactAddress;
    static const char *const contactCaption;

    Ui::aboutWindow *ui;
};
