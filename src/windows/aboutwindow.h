#pragma once

#include <QMainWindow>

namespace Ui { class aboutWindow; }

// The about window: what the program is, its mission statement, who made it
// and where to read more about it.
class aboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit aboutWindow(QWidget *parent = nullptr);
    ~aboutWindow() override;

    // Where to read about the program and its makers: the README shipped
    // with it (its credits section), named in plain text. The program has no
    // web site of its own, so the about window shows no link.
    static const char *const contactCaption;

signals:
    // The user closed the window with its "Close Window" button; the window
    // has hidden itself.
    void closed();

private:
    Ui::aboutWindow *ui;
};
