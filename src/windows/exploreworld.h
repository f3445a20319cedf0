#pragma once

#include <QMainWindow>

namespace Ui { class exploreWorld; }

// The links window: web pages on colour matching, learning English,
// translation and changing the computer's language. The menu's button that
// would open it is disabled and out of sight, so the window stays hidden.
class exploreWorld : public QMainWindow
{
    Q_OBJECT

public:
    explicit exploreWorld(QWidget *parent = nullptr);
    ~exploreWorld() override;

    // One link label of the grid: the label, where it leads, what it reads
    // and the tool tip that names the page.
    struct Link {
        const char *labelName;
        const char *address;
        const char *caption;
        const char *toolTip;
    };
    static constexpr int linkCount = 8;
    static const Link links[linkCount];

signals:
    // The user closed the window with its "Close Window" button; the window
    // has hidden itself.
    void closed();

private:
    Ui::exploreWorld *ui;
};
