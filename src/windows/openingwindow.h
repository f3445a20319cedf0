#pragma once

#include <QMainWindow>

namespace Ui { class openingWindow; }

// The menu window, the first window the user works with: "Start",
// "Instructions", "Self-Explore the Keyboard", "About", "Exit" and the link
// to the demonstration videos. The game window wires its buttons.
class openingWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit openingWindow(QWidget *parent = nullptr);
    ~openingWindow() override;

    // Where "Demonstration Videos" leads.
    static const char *const demoVideosAddress;

    Ui::openingWindow *ui;

public slots:
    // Kept for callers that invoke it by name; it has nothing to do.
    void openDemo();
};
