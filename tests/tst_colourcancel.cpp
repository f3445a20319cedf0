// Cancelling a colour dialog after its live preview: whichever way the user
// cancels (the Cancel button, Escape, closing the dialog's window), the game
// window shows exactly what it showed before the dialog opened, painted keys
// and cells included, and keeps showing it when the keys are drawn again.
// The window starts from opened themes and a few keys painted by hand, so
// its colours are not those the dialogs start with.
#include "filechooser.h"
#include "looksnapshot.h"
#include "themecodec.h"
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

namespace {

enum class Way { Button, Escape, Close };

// What the user does while a colour dialog is open.
enum class Meanwhile {
    PaintKeys,      // paints Q, W and E with the paint dialog and confirms it
    Typing,         // holds Shift+Q down, types w
    PanelChange,    // another gradient type for the dialog's colour area
    SecondDialogOk, // a new gradient colour for the keys, confirmed
};

// The paint colour of Q, W and E, in the forms a paint style holds it.
const QColor paintColour(0, 200, 10);
bool showsPaint(const QString &style)
{
    return style.contains(QLatin1String("#00c80a")) || style.contains(QLatin1String("rgba(0, 200, 10, 255"));
}
// Their faces, and their entries in the per-key paint lines.
const char *const paintedFaces[] = {"bg17", "bg23", "bg5"};
const int paintedEntries[] = {16, 22, 4};

QString fixture(const char *name)
{
    return QFINDTESTDATA(QLatin1String("data/themes/") + QLatin1String(name));
}

// The mouse entering a widget of the window, as painting with it does.
void enter(QWidget *widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Meanwhile)

class TestColourCancel : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    QColorDialog *dialog(int role) const
    {
        return qobject_cast<QColorDialog *>(game->colourDialog(role));
    }
    // The window as the user sees it, active again as the desktop makes it
    // when a dialog closes (the sliders' ticks show whether it is); a null
    // picture if it never becomes active.
    QImage shot() const
    {
        game->activateWindow();
        if (!QTest::qWaitFor([this] { return game->isActiveWindow(); }, 10000))
            return QImage();
        QCoreApplication::processEvents();
        return game->grab().toImage();
    }
    void openTheme(const char *button, const char *file)
    {
        const QString path = fixture(file);
        filechooser::setChooser([path](const filechooser::Request &) { return QStringList{path}; });
        click(QLatin1String(button));
        filechooser::setChooser({});
        QVERIFY(QTest::qWaitFor([this] { return !game->readsTheme(); }, 20000));
    }
    // Paints two keys through their shields and one character through its
    // ABC bar cell with the paint dialog, then confirms the paint.
    void paintByHand()
    {
        click(QStringLiteral("rainbowBackground"));
        dialog(23)->setCurrentColor(QColor(240, 120, 10));
        for (const char *name : {"shield3", "shield20", "r40"})
            enter(widget<QWidget>(QLatin1String(name)));
        dialog(23)->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog(23)->isVisible());
    }
    static void ok(QColorDialog *d)
    {
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }
    void doMeanwhile(Meanwhile what, int role)
    {
        switch (what) {
        case Meanwhile::PaintKeys:
            click(QStringLiteral("rainbowBackground"));
            dialog(23)->setCurrentColor(paintColour);
            for (const char *name : {"shield17", "shield23", "shield5"})
                enter(widget<QWidget>(QLatin1String(name)));
            ok(dialog(23));
            break;
        case Meanwhile::Typing:
            QTest::keyPress(game.get(), Qt::Key_Q, Qt::ShiftModifier);
            QTest::keyClick(game.get(), Qt::Key_W);
            break;
        case Meanwhile::PanelChange: {
            const int area = colourdialogs::areaColour(colourdialogs::previewAreaColours, role)->area;
            QSlider *type = widget<QSlider>(QStringLiteral("hoSlider%1").arg(area));
            type->setValue(type->value() == 2 ? 3 : 2);
            break;
        }
        case Meanwhile::SecondDialogOk:
            game->enableColor(14);
            dialog(14)->setCurrentColor(QColor(20, 40, 200));
            ok(dialog(14));
            break;
        }
    }
    // The lines of the theme file that `button` saves now.
    QStringList savedTheme(const char *button)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("theme.txt"));
        filechooser::setChooser([path](const filechooser::Request &) { return QStringList{path}; });
        click(QLatin1String(button));
        filechooser::setChooser({});
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    static void cancel(QColorDialog *d, Way way)
    {
        switch (way) {
        case Way::Button:
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            break;
        case Way::Escape:
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        case Way::Close:
            d->close();
            break;
        }
    }

private slots:
    void init()
    {
        open();
        openTheme("openKeyboard", "keyboard.txt");
        openTheme("openPaint", "paint.txt");
        paintByHand();
    }
    void cleanup() { game.reset(); }

    void cancelShowsTheWindowOfTheOpening_data();
    void cancelShowsTheWindowOfTheOpening();
    void openAndCancelChangesNothing();
    void othersChangesMeanwhileStay();
    void okOnTheKeysGradientReplacesThePaint();
    void cancelKeepsThePaintPutOnMeanwhile();
    void cancelUndoesOnlyTheDialog_data();
    void cancelUndoesOnlyTheDialog();
};

void TestColourCancel::cancelShowsTheWindowOfTheOpening_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("checkFirst"); // a check box the role acts on, or empty
    QTest::addColumn<Way>("way");

    // Every dialog but the paint colour, whose Cancel keeps what was
    // painted with it and the colour itself (painting goes on with it).
    const Way ways[] = {Way::Button, Way::Escape, Way::Close};
    for (int role = 1; role <= colourdialogs::roleCount; ++role) {
        if (role == 23)
            continue;
        const QString check = role == 26 ? QStringLiteral("textShadowZorimel")
                              : role == 30 ? QStringLiteral("tsGamePlayBg")
                                           : QString();
        const Way way = ways[role % 3];
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(role).arg(
            QLatin1String(way == Way::Button ? "Cancel" : way == Way::Escape ? "Escape" : "close"))))
            << role << check << way;
    }
}

void TestColourCancel::cancelShowsTheWindowOfTheOpening()
{
    QFETCH(int, role);
    QFETCH(QString, checkFirst);
    QFETCH(Way, way);
    if (!checkFirst.isEmpty())
        click(checkFirst);
    // The on-screen demo lights its step boxes and arrows on its own clock:
    // on a slow machine the two pictures would fall on different steps.
    game->hideDemo();
    // (The picture first: the events the window still owes are done then.)
    const QImage before = shot();
    QVERIFY(!before.isNull());
    const QStringList looks = looksnapshot::lines(game.get(), looksnapshot::Parts::SheetsAndVisibility);

    game->enableColor(role);
    QColorDialog *d = dialog(role);
    QVERIFY(d->isVisible());
    d->setCurrentColor(QColor(30, 160, 90, 200));
    // The preview shows (on screen or on a closed panel).
    QVERIFY(looksnapshot::lines(game.get(), looksnapshot::Parts::SheetsAndVisibility) != looks);
    cancel(d, way);
    QVERIFY(!d->isVisible());

    looksnapshot::compare(looksnapshot::lines(game.get(), looksnapshot::Parts::SheetsAndVisibility), looks);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(shot() == before);
    // What the window holds behind its looks came back too: the keys and
    // cells drawn again from it look the same.
    game->allChangeColorBack();
    looksnapshot::compare(looksnapshot::lines(game.get(), looksnapshot::Parts::SheetsAndVisibility), looks);
}


// Without a colour picked, opening and cancelling any dialog leaves every
// look as it was (the gradient dialogs used to flatten their gradient and,
// for the keys, reset every painted key).
void TestColourCancel::openAndCancelChangesNothing()
{
    // The demo's steps left out: they come on its own clock.
    const auto looks = [this] {
        return looksnapshot::lines(game.get(), looksnapshot::Parts::SheetsAndVisibility, windowtesting::isDemoStep);
    };
    const QStringList opening = looks();
    for (int role = 1; role <= colourdialogs::roleCount; ++role) {
        if (role == 23)
            continue;
        game->enableColor(role);
        cancel(dialog(role), Way::Button);
        looksnapshot::compare(looks(), opening);
        if (QTest::currentTestFailed()) {
            qInfo("after dialog %d", role);
            return;
        }
    }
}

// The dialogs leave the window usable: what the game and painting with the
// mouse change while one is open is theirs, and Cancel keeps it.
void TestColourCancel::othersChangesMeanwhileStay()
{
    // A key painted with the paint gradient's dialog open stays painted.
    click(QStringLiteral("rainbowBackground"));
    game->rainbowBackgroundGradient();
    QColorDialog *gradient = dialog(24);
    QVERIFY(gradient->isVisible());
    gradient->setCurrentColor(QColor(20, 40, 200));
    enter(widget<QWidget>(QStringLiteral("shield30")));
    const QString painted = sheet(QStringLiteral("bg30"));
    QVERIFY(painted.contains(QLatin1String("rgba(20, 40, 200, 255 )")) || painted.contains(QLatin1String("#1428c8")));
    cancel(gradient, Way::Escape);
    cancel(dialog(23), Way::Button);
    QCOMPARE(sheet(QStringLiteral("bg30")), painted);
    game->allChangeColorBack();
    QCOMPARE(sheet(QStringLiteral("bg30")), painted);

    // A character typed in a game while the keys' colour is previewed
    // keeps the look of a finished character after Cancel.
    const QString restingCell = sheet(QStringLiteral("r2bg"));
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("start"));
    game->enableColor(3);
    dialog(3)->setCurrentColor(QColor(200, 200, 0));
    QTest::keyClick(game.get(), Qt::Key_A);
    QTest::keyClick(game.get(), Qt::Key_Space);
    QTRY_VERIFY(sheet(QStringLiteral("r1bg")).contains(QLatin1String("rgb(115, 115, 115)")));
    cancel(dialog(3), Way::Close);
    QVERIFY(sheet(QStringLiteral("r1bg")).contains(QLatin1String("rgb(115, 115, 115)")));
    QCOMPARE(sheet(QStringLiteral("r2bg")), restingCell);
}

// OK keeps the new keys gradient, which replaces the paint of every key.
void TestColourCancel::okOnTheKeysGradientReplacesThePaint()
{
    const QString paintedFace = sheet(QStringLiteral("bg3"));
    game->enableColor(14);
    dialog(14)->setCurrentColor(QColor(30, 160, 90));
    dialog(14)->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    const QString face = sheet(QStringLiteral("bg3"));
    QVERIFY(face != paintedFace);
    QCOMPARE(sheet(QStringLiteral("bg20")), face);
    QCOMPARE(sheet(QStringLiteral("bgTab")), face);
}

// Keys painted while the keys' colour dialog is open keep their paint over
// the background of the opening, on screen and in a paint theme saved then.
void TestColourCancel::cancelKeepsThePaintPutOnMeanwhile()
{
    const QString unpainted = sheet(QStringLiteral("bg1"));
    const QString paintedBefore = sheet(QStringLiteral("bg3"));
    game->enableColor(3);
    dialog(3)->setCurrentColor(Qt::red);
    doMeanwhile(Meanwhile::PaintKeys, 3);
    cancel(dialog(3), Way::Button);

    QCOMPARE(sheet(QStringLiteral("bg1")), unpainted);
    QCOMPARE(sheet(QStringLiteral("bg3")), paintedBefore);
    for (const char *face : paintedFaces)
        QVERIFY2(showsPaint(sheet(QLatin1String(face))), face);
    themes::PaintTheme theme;
    const QByteArray saved = savedTheme("savePaint").join(QLatin1Char('\n')).toUtf8();
    QVERIFY(themes::parseTheme(saved, theme).ok());
    for (int entry : paintedEntries)
        QVERIFY2(showsPaint(theme.keyPaintBackground[std::size_t(entry)]), qPrintable(QString::number(entry)));
}

// Cancel takes back what the dialog's preview did and nothing else: the
// window then shows, and its theme files hold, what they would had the
// dialog never been opened, also when the preview runs again after the
// change made meanwhile (it goes back to what that change left). (Not the small samples on the colour tabs: each
// slot draws them by a rule of its own, and one drawn meanwhile keeps its
// look until it is drawn again.)
void TestColourCancel::cancelUndoesOnlyTheDialog_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("previewAgain"); // another colour picked after the change
    QTest::newRow("paint under Key Background") << 3 << Meanwhile::PaintKeys << false;
    QTest::newRow("typing under Key Background") << 3 << Meanwhile::Typing << false;
    QTest::newRow("gradient type under Key Background") << 3 << Meanwhile::PanelChange << false;
    QTest::newRow("gradient colour OK under Key Background") << 3 << Meanwhile::SecondDialogOk << false;
    QTest::newRow("paint under Key Background-Gradient") << 14 << Meanwhile::PaintKeys << false;
    QTest::newRow("gradient type under Highlight Background") << 16 << Meanwhile::PanelChange << false;
    QTest::newRow("gradient type under Wallpaper Background-Gradient") << 22 << Meanwhile::PanelChange << false;
    QTest::newRow("typing under Uppercase Key") << 1 << Meanwhile::Typing << false;
    QTest::newRow("gradient type between previews of Key Background") << 3 << Meanwhile::PanelChange << true;
    QTest::newRow("gradient colour OK between previews of Key Background") << 3 << Meanwhile::SecondDialogOk << true;
}

void TestColourCancel::cancelUndoesOnlyTheDialog()
{
    QFETCH(int, role);
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, previewAgain);
    const auto looks = [this] {
        static const QRegularExpression samples(QStringLiteral("\\| (demoLetter|aKeysMap|linePosition)"));
        // The demo's steps come on its own clock, between two windows too.
        QStringList lines =
            looksnapshot::lines(game.get(), looksnapshot::Parts::SheetsAndVisibility, windowtesting::isDemoStep);
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString &line) { return line.contains(samples); }),
                    lines.end());
        return lines;
    };

    doMeanwhile(meanwhile, role);
    const QStringList expectedLooks = looks();
    const QStringList expectedKeyboard = savedTheme("saveKeyboard");
    const QStringList expectedPaint = savedTheme("savePaint");

    cleanup();
    init();
    game->enableColor(role);
    dialog(role)->setCurrentColor(QColor(200, 30, 30));
    doMeanwhile(meanwhile, role);
    if (previewAgain)
        dialog(role)->setCurrentColor(QColor(30, 200, 30));
    cancel(dialog(role), Way::Button);

    looksnapshot::compare(looks(), expectedLooks);
    if (QTest::currentTestFailed())
        return;
    looksnapshot::compare(savedTheme("saveKeyboard"), expectedKeyboard);
    if (QTest::currentTestFailed())
        return;
    looksnapshot::compare(savedTheme("savePaint"), expectedPaint);
}

BRILLORN_TEST_MAIN(TestColourCancel)
#include "tst_colourcancel.moc"
