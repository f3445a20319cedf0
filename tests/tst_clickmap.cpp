// The click map: the table itself against the form, and presses on its
// labels through real mouse events on the game window.
#include "testsupport.h"
#include "zorimel.h"

#include "clickmap.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFontComboBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::finishedMovieOn;
    using zorimelState::tabSelected;
    using zorimelState::theme1BorderPending;
};

} // namespace

class TestClickMap : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    void press(const QString &label, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(widget(label), button);
    }
    // Everything a press could change that the tests look at.
    QString snapshot() const
    {
        QStringList s;
        for (const char *name : {"checkNone", "checkBoth", "frameWallpaper"})
            s << QString::number(widget(name)->isVisible());
        s << QString::number(widget<QTabWidget>("tabWidget")->currentIndex());
        for (int n = 1; n <= 10; ++n)
            s << widget(QStringLiteral("labelTab%1").arg(n))->styleSheet() << game->tabSelected[n - 1];
        s << QString::number(widget<QSlider>("hoSlider1")->value()) << game->theme1BorderPending;
        s << QString::number(widget<QAbstractButton>("topLeftZorKey")->isChecked());
        return s.join(QLatin1Char('|'));
    }

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup() { close(); }

    // Every label and radio of the table is a widget of the form, the
    // entries come in the numbers their kind allows, and no label of the
    // chain lies inside another (so a press runs one label's entry).
    void tableMatchesTheForm()
    {
        using clickmap::Kind;
        QCOMPARE(int(clickmap::entryCount), 190);
        QMap<Kind, int> perKind;
        QSet<int> dialogs;
        QList<QWidget *> labels;
        for (const clickmap::Entry &e : clickmap::entries) {
            ++perKind[e.kind];
            QWidget *label = game->centralWidget()->findChild<QWidget *>(QLatin1String(e.label));
            QVERIFY2(label, e.label);
            const bool fontBox = e.kind == Kind::FontFocusAway || e.kind == Kind::FontFocusHere;
            QVERIFY2(fontBox ? bool(qobject_cast<QFontComboBox *>(label)) : bool(qobject_cast<QLabel *>(label)),
                     e.label);
            if (e.alsoLabel)
                QVERIFY2(qobject_cast<QLabel *>(game->centralWidget()->findChild<QWidget *>(QLatin1String(e.alsoLabel))),
                         e.alsoLabel);
            const bool picker = e.kind == Kind::ShadowCorner || e.kind == Kind::Align;
            QCOMPARE(bool(e.radio), picker);
            if (picker)
                QVERIFY2(qobject_cast<QAbstractButton *>(game->centralWidget()->findChild<QWidget *>(QLatin1String(e.radio))),
                         e.radio);
            if (e.kind == Kind::ColourDialog) {
                QVERIFY(e.number >= 1 && e.number <= 30 && e.number != 23 && e.number != 24);
                QVERIFY2(!dialogs.contains(e.number), e.label);
                dialogs.insert(e.number);
            }
            if (e.kind == Kind::TypeSample)
                QCOMPARE(QString::fromLatin1(e.label), QStringLiteral("grad%1").arg(e.number));
            if (!fontBox)
                labels << label;
        }
        QCOMPARE(perKind[Kind::ColourDialog], 28);
        QCOMPARE(perKind[Kind::ShadowCorner], 48);
        QCOMPARE(perKind[Kind::TypeSample], 54);
        QCOMPARE(perKind[Kind::Tab], 10);
        QCOMPARE(perKind[Kind::Align], 9);
        QCOMPARE(perKind[Kind::PresetAnimation], 8);
        for (QWidget *a : qAsConst(labels)) {
            for (QWidget *b : qAsConst(labels))
                QVERIFY2(a == b || !a->isAncestorOf(b), qPrintable(a->objectName() + " holds " + b->objectName()));
        }
    }

    void tabLabels_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("first") << 1;
        QTest::newRow("wallpaper") << 6;
        QTest::newRow("last") << 10;
    }
    // Exactly one tab label in gold, odd ones red and even ones blue at rest;
    // the Wallpaper tab brings the wallpaper's colour frame.
    void tabLabels()
    {
        QFETCH(int, tab);
        click("options");
        click("menuColorMadness");
        press(QStringLiteral("labelTab%1").arg(tab == 1 ? 2 : 1));
        press(QStringLiteral("labelTab%1").arg(tab));
        QCOMPARE(widget<QTabWidget>("tabWidget")->currentIndex(), tab - 1);
        QCOMPARE(widget("frameWallpaper")->isVisible(), tab == 6);
        QCOMPARE(widget("swapGradient7")->isVisible(), tab == 6);
        for (int n = 1; n <= 10; ++n) {
            const QString sheet = widget(QStringLiteral("labelTab%1").arg(n))->styleSheet();
            if (n == tab)
                QVERIFY(sheet.startsWith(QLatin1String("border: 3px solid  qradialgradient(")));
            else if (n % 2)
                QVERIFY(sheet.contains(QLatin1String("rgb(170, 0, 0)")));
            else
                QVERIFY(sheet.contains(QLatin1String("background-color: blue;")));
            QCOMPARE(game->tabSelected[n - 1], QLatin1String(n == tab ? "1" : "0"));
        }
    }

    // One label of each kind whose action this window runs, by what it shows.
    void pickerLabels()
    {
        click("options");
        click("menuShadows");
        QVERIFY(!widget<QAbstractButton>("topLeftZorKey")->isChecked());
        if (!widget<QAbstractButton>("textShadowZorimel")->isChecked())
            click("textShadowZorimel");
        press("topLeftLabZorKey");
        QVERIFY(widget<QAbstractButton>("topLeftZorKey")->isChecked());
        // The shifted captions cast their shadows up and to the left.
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(widget("r27_2")->graphicsEffect());
        QVERIFY(shadow);
        QVERIFY(shadow->offset().x() < 0 && shadow->offset().y() < 0);

        click("menuColorMadness");
        press("labelTab1");
        // The keys area in border mode: only the border type changes.
        widget<QAbstractButton>("borderLeft")->setChecked(true);
        press("grad13");
        QCOMPARE(widget<QSlider>("hoSlider1")->value(), 3);
        QCOMPARE(game->areas.key.borderGradType, 3);
        QCOMPARE(game->areas.key.bgGradType, 1);

        // A colour label opens its colour dialog.
        press("colorPickerE");
        QColorDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QLatin1String("Uppercase Key"))
                dialog = qobject_cast<QColorDialog *>(w);
        }
        QVERIFY(dialog);
        dialog->reject();

        press("labelTab10");
        press("theme1");
        QCOMPARE(game->theme1BorderPending, QStringLiteral("0"));

        click("menuPhotos");
        press("alignCenter_2");
        QVERIFY(widget<QAbstractButton>("alignCenter")->isChecked());
        // A display label selects its picture target, a thumbnail puts its
        // preset there and checks the preset's radio.
        press("displayKeypress");
        QVERIFY(widget("radioLineKeypress")->isVisible());
        QVERIFY(!widget("radioLineKeys")->isVisible());
        press("tnRain");
        QVERIFY(widget<QAbstractButton>("radioRain")->isChecked());

        // A thumbnail chooses its end-of-key animation, not its radio.
        click("menuBrillornKeyboard");
        QVERIFY(!game->finishedMovieOn);
        press("tnButterfly");
        QVERIFY(game->finishedMovieOn);
        QVERIFY(!widget<QAbstractButton>("butterfly")->isChecked());
    }

    void displayModeCells()
    {
        press("rcNone");
        QVERIFY(widget("checkNone")->isVisible());
        press("both");
        QVERIFY(widget("checkBoth")->isVisible());
        QVERIFY(!widget("checkNone")->isVisible());
    }

    // Right and middle presses, a left press with another button held, and
    // presses on labels of closed panels or outside the chain change nothing.
    void pressesThatDoNothing()
    {
        click("options");
        click("menuColorMadness");
        const QString before = snapshot();
        press("labelTab6", Qt::RightButton);
        press("rcNone", Qt::MiddleButton);
        QWidget *tab = widget("labelTab6");
        QMouseEvent both(QEvent::MouseButtonPress, tab->rect().center(), tab->mapToGlobal(tab->rect().center()),
                         Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(tab, &both);
        press("scoreboard");
        click("menuColorMadness");
        press("topLeftLabZorKey"); // its panel is closed
        QCOMPARE(snapshot(), before);
    }

    // A left press anywhere else takes the keyboard focus from a font box.
    void pressElsewhereTakesFocusFromTheFontBox()
    {
        click("options");
        click("menuFonts");
        auto *box = widget<QFontComboBox>("fontComboBoxUppercase");
        box->setFocus();
        QCOMPARE(game->focusWidget(), box);
        press("scoreboard");
        QVERIFY(!box->hasFocus());
    }
};

BRILLORN_TEST_MAIN(TestClickMap)
#include "tst_clickmap.moc"
