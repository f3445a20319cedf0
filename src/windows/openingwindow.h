#pragma once

#include <QMainWindow>

class QLabel;
class QUrl;

namespace Ui { class openingWindow; }

// The menu window, the first window the user works with: "Start",
// "Instructions", "Self-Explore the Keyboard", "About", "Exit" and the link
// to the demonstration videos. "Exit" closes the menu; the other buttons ask
// for what they name through the signals below, and the game window answers.
class openingWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit openingWindow(QWidget *parent = nullptr);
    ~openingWindow() override;

    // Where "Demonstration Videos" leads.
    static const char *const demoVideosAddress;

signals:
    // "Start": the user wants the game window.
    void startRequested();
    // "Instructions", "Self-Explore the Keyboard", "Explore the World" and
    // "About": the user wants that window.
    void instructionsRequested();
    void selfExploreRequested();
    void exploreWorldRequested();
    void aboutRequested();

public slots:
    // Kept for callers that invoke it by name; it has nothing to do.
    void openDemo();

private:
    // Where no web browser could be started for "Demonstration Videos",
    // the menu says so under its buttons, with the address to open by
    // hand; a link opened later takes the message away.
    void showLinkOutcome(const QUrl &url, bool opened);

    Ui::openingWindow *ui;
    QLabel *linkMessage = nullptr; // made the first time a link is not opened
};
