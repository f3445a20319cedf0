#pragma once

#include <QMainWindow>

namespace Ui { class instructions; }

// The help window: five tabs, the first a map of the game window whose black
// frames explain the framed control when clicked, the others text pages.
class instructions : public QMainWindow
{
    Q_OBJECT

public:
    explicit instructions(QWidget *parent = nullptr);
    ~instructions() override;

signals:
    // The user closed the window with its "Close Window" button; the window
    // has hidden itself.
    void closed();

protected:
    // A left click on a frame of the map shows that frame's explanation under
    // the map. Presses on the map's labels are not taken by the labels, so
    // they arrive here.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildMap();

    Ui::instructions *ui;
};
