// The bank of colour dialogs on the game window: each dialog opens without
// blocking, previews its colour live, keeps it on OK and brings the look of
// its opening back on Cancel; the paint targets open the paint dialogs and
// paint single keys. Colours are picked as the user picks them (the dialog's
// current colour), OK and Cancel are the dialog's own buttons.
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "colourdialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::paint;
};

// Counts how often a window is raised.
class RaiseCount : public QObject
{
public:
    explicit RaiseCount(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

// A sheet shows a colour as rgba text or as colour name.
bool shows(const QString &sheet, const QColor &c)
{
    return sheet.contains(QStringLiteral("rgba(%1, %2, %3, %4 ").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha()))
        || sheet.contains(c.name());
}

} // namespace

class TestColourDialogs : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QColorDialog *dialog(int role) const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("colorDialog%1").arg(role))
                return qobject_cast<QColorDialog *>(w);
        }
        return nullptr;
    }
    static void press(QColorDialog *d, QDialogButtonBox::StandardButton which)
    {
        d->findChild<QDialogButtonBox *>()->button(which)->click();
    }

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup() { game.reset(); }

    void textForms_data();
    void textForms();
    void tableCoversEveryRole();
    void dialogBuiltOnFirstUse();
    void previewOkCancel_data();
    void previewOkCancel();
    void okRunsFinalColourAfterAccept();
    void reopeningConnectsOnce();
    void gradientCancelGivesTheOpeningColours();
    void paintTargetsPaintSingleKeys();
    void closingTheWindowCancelsOpenDialogs();
    void captionsInPlainWhite();
};

void TestColourDialogs::textForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("key characters, red") << 0 << QColor(255, 0, 0) << "color: rgba(255, 0, 0, 255 );;";
    QTest::newRow("plain, half blue") << 1 << QColor(0, 0, 255, 128) << "color: rgba(0, 0, 255, 128 ) ;";
    QTest::newRow("spaced, invisible") << 2 << QColor(1, 2, 3, 0) << " color: rgba(1, 2, 3, 0 ) ; ";
}

void TestColourDialogs::textForms()
{
    QFETCH(int, form);
    QFETCH(QColor, colour);
    QFETCH(QString, expected);
    const colourdialogs::TextForm forms[] = {colourdialogs::keyCharacterForm, colourdialogs::plainForm,
                                             colourdialogs::spacedForm};
    QCOMPARE(colourdialogs::colourText(forms[form], colour.red(), colour.green(), colour.blue(), colour.alpha()),
             expected);
}

void TestColourDialogs::tableCoversEveryRole()
{
    QSet<int> raised;
    for (int role = 1; role <= colourdialogs::roleCount; ++role) {
        QCOMPARE(colourdialogs::role(role).role, role);
        raised.insert(colourdialogs::raiseOrder[std::size_t(role - 1)]);
    }
    QCOMPARE(raised.size(), colourdialogs::roleCount);
}

// No dialog exists until a role needs one; it then has the settings it
// would have had from the start, in a window of its own that blocks nothing.
void TestColourDialogs::dialogBuiltOnFirstUse()
{
    for (int role = 1; role <= colourdialogs::roleCount; ++role)
        QVERIFY(!dialog(role));
    game->enableColor(3);
    QColorDialog *d = dialog(3);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Key Background"));
    QCOMPARE(d->currentColor(), QColor(Qt::black));
    QVERIFY(d->testOption(QColorDialog::ShowAlphaChannel));
    QVERIFY(d->testOption(QColorDialog::DontUseNativeDialog));
    QVERIFY(!d->parentWidget());
    QCOMPARE(d->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(d->pos(), QPoint(2, 90));
    QVERIFY(!dialog(12));

    game->enableColor(12);
    QVERIFY(!dialog(12)->testOption(QColorDialog::ShowAlphaChannel));
    QCOMPARE(game->colourDialog(30)->currentColor(), QColor(QStringLiteral("#484848")));
    QVERIFY(!dialog(30)->isVisible());
    // Both stay open; typing still reaches the game window.
    QVERIFY(d->isVisible());
    QVERIFY(dialog(12)->isVisible());
}

void TestColourDialogs::previewOkCancel_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("shown");       // the widget that shows the role's colour
    QTest::addColumn<QString>("checkFirst");  // a check box the role needs on, or empty
    QTest::addColumn<bool>("cancelRestores");

    const struct
    {
        int role;
        const char *shown;
        const char *check;
    } rows[] = {
        {1, "r27", ""}, {2, "r1", ""}, {3, "bg1", ""}, {4, "demoLetter1", ""}, {5, "demoLetter3", ""},
        {6, "demoLetterCenterBG", ""}, {7, "demoLetter1_3", ""}, {8, "demoLetter3_3", ""},
        {9, "demoLetterRightBg", ""}, {10, "dem1", ""}, {11, "dem1", ""}, {12, "h1", ""}, {13, "wallpaper", ""},
        {14, "bg1", ""}, {15, "demoLetterHiLowD", ""}, {16, "demoLetterHiBg", ""}, {17, "demoLetterCenterBG", ""},
        {18, "demoLetterRightBg", ""}, {19, "demoLetterHiBg", ""}, {20, "dem1", ""}, {21, "h1", ""},
        {22, "wallpaper", ""}, {23, "demoLetter4Bg", ""}, {24, "demoLetter4Bg", ""}, {25, "demoLetterHiE", ""},
        {26, "textShadowZorimelDisplay", "textShadowZorimel"}, {27, "leMatchBg", ""}, {28, "leMatchBg", ""},
        {29, "leUser", ""}, {30, "tsDisplayGpBg", "tsGamePlayBg"},
    };
    for (const auto &r : rows) {
        // The paint colour stays when its dialog is cancelled.
        QTest::newRow(QByteArray::number(r.role)) << r.role << QString::fromLatin1(r.shown)
                                                  << QString::fromLatin1(r.check) << (r.role != 23);
    }
}

// Red is kept with OK; blue shows while the dialog is open again, and Cancel
// brings back the look of the opening.
void TestColourDialogs::previewOkCancel()
{
    QFETCH(int, role);
    QFETCH(QString, shown);
    QFETCH(QString, checkFirst);
    QFETCH(bool, cancelRestores);
    if (!checkFirst.isEmpty())
        widget<QAbstractButton>(checkFirst)->setChecked(true);

    game->enableColor(role);
    QColorDialog *d = dialog(role);
    QVERIFY(d && d->isVisible());
    d->setCurrentColor(Qt::red);
    QVERIFY2(shows(sheet(shown), Qt::red), qPrintable(sheet(shown)));
    press(d, QDialogButtonBox::Ok);
    QVERIFY(!d->isVisible());
    const QString kept = sheet(shown);
    QVERIFY2(shows(kept, Qt::red), qPrintable(kept));

    game->enableColor(role);
    d->setCurrentColor(Qt::blue);
    QVERIFY2(shows(sheet(shown), Qt::blue), qPrintable(sheet(shown)));
    press(d, QDialogButtonBox::Cancel);
    QVERIFY(!d->isVisible());
    if (cancelRestores)
        QCOMPARE(sheet(shown), kept);
    else
        QVERIFY(shows(sheet(shown), Qt::blue));
}

// The toolkit reports the chosen colour before the accept. The accept of the
// unshifted colour switches the painted unshifted characters off; the final
// colour's repaint must come after it, or painted characters keep their
// paint on screen while the paint colours are reset under them.
void TestColourDialogs::okRunsFinalColourAfterAccept()
{
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("start"));
    QTest::keyClick(game.get(), Qt::Key_A);
    QTest::keyClick(game.get(), Qt::Key_Space);
    QTRY_VERIFY(sheet("r1bg").contains("rgb(115, 115, 115)"));

    game->enableColor(2);
    dialog(2)->setCurrentColor(Qt::green);
    // Meanwhile the unshifted characters were painted red.
    game->paint.rainbowLowercaseOn = true;
    for (QString &c : game->paint.charColor)
        c = QStringLiteral("color: red;");
    press(dialog(2), QDialogButtonBox::Ok);
    QVERIFY(!game->paint.rainbowLowercaseOn);
    QVERIFY2(shows(sheet("r2"), Qt::green), qPrintable(sheet("r2")));
    QVERIFY2(shows(sheet("r2_2"), Qt::green), qPrintable(sheet("r2_2")));
}

// Each opening of the paint dialog by a paint target used to add another
// accept connection; one OK then ran the accept handler once per opening.
void TestColourDialogs::reopeningConnectsOnce()
{
    for (int i = 0; i < 3; ++i)
        click(QStringLiteral("rainbowBackground"));
    QColorDialog *d = dialog(23);
    QVERIFY(d && d->isVisible());
    // Every run of the accept handler brings the shown dialogs to the front.
    game->enableColor(1);
    RaiseCount raised(dialog(1));
    press(d, QDialogButtonBox::Ok);
    QCOMPARE(raised.count, 1);
}

// Cancel gives the area the colours of the opening back, in every form it
// keeps them; the gradient dialog, once opened, still parts the gradient
// colour from the main colour.
void TestColourDialogs::gradientCancelGivesTheOpeningColours()
{
    // The keys' border in red, its gradient colour still following it.
    click(QStringLiteral("borderLeft"));
    game->enableColor(3);
    dialog(3)->setCurrentColor(Qt::red);
    press(dialog(3), QDialogButtonBox::Ok);
    QCOMPARE(game->areas.key.borderGradColor, QStringLiteral("rgba(255, 0, 0, 255 ) "));
    const auto border = [this] {
        const auto &k = game->areas.key;
        return QStringList{k.borderColor, k.borderGradColor, k.borderColorName, k.borderGradColorName,
                           k.borderStyle, sheet("bg1")};
    };
    const QStringList opening = border();

    // The gradient dialog: once opened, the main colour no longer drags it.
    game->enableColor(14);
    dialog(14)->setCurrentColor(Qt::blue);
    QCOMPARE(game->areas.key.borderGradColor, QStringLiteral("rgba(0, 0, 255, 255 ) "));
    press(dialog(14), QDialogButtonBox::Cancel);
    QCOMPARE(border(), opening);
    QVERIFY(sheet("bg1").contains("stop: 0 rgba(255, 0, 0, 255 ) , stop: .5  rgba(255, 0, 0, 255 ) );"));

    game->enableColor(3);
    dialog(3)->setCurrentColor(Qt::green);
    QVERIFY(shows(game->areas.key.borderColor, Qt::green));
    QVERIFY(shows(game->areas.key.borderGradColor, Qt::red));
    press(dialog(3), QDialogButtonBox::Cancel);
    QCOMPARE(border(), opening);

    // The wallpaper never confirmed: Cancel leaves it as it was.
    const QString wallpaper = sheet("wallpaper");
    game->enableColor(13);
    dialog(13)->setCurrentColor(Qt::yellow);
    QVERIFY(shows(sheet("wallpaper"), Qt::yellow));
    press(dialog(13), QDialogButtonBox::Cancel);
    QCOMPARE(sheet("wallpaper"), wallpaper);
}

// The paint dialogs stay windows of their own that hold nothing back, so the
// mouse can paint the keys while they are open.
void TestColourDialogs::paintTargetsPaintSingleKeys()
{
    click(QStringLiteral("rainbowLowercase"));
    QColorDialog *d = dialog(23);
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Paint Lowercase"));
    QCOMPARE(d->pos(), QPoint(978, 24));
    QVERIFY(!d->parentWidget());
    QCOMPARE(d->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(game->paint.dialog23Open);
    d->setCurrentColor(Qt::green);
    game->paintKey(5); // e and E
    QVERIFY2(shows(sheet("r5"), Qt::green), qPrintable(sheet("r5")));
    QVERIFY(shows(sheet("r5_2"), Qt::green));
    QVERIFY(!shows(sheet("r31"), Qt::green));
    QVERIFY(!shows(sheet("r6"), Qt::green));

    // The background target: the face of one key takes the paint look.
    click(QStringLiteral("rainbowBackground"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Paint Background / Gradient 1"));
    QCOMPARE(d->pos(), QPoint(978, 24));
    QVERIFY(game->paint.rainbowLowercaseOn);
    QVERIFY(game->paint.rainbowBackgroundOn);
    d->setCurrentColor(Qt::red);
    game->paintKey(10);
    QVERIFY(shows(sheet("bg10"), Qt::red));
    QVERIFY(!shows(sheet("bg11"), Qt::red));
    game->paintKey(54); // the space bar
    QVERIFY(shows(sheet("bgSpacebar"), Qt::red));

    // The gradient dialog, with the gradient colour of the border target.
    click(QStringLiteral("rainbowBorder"));
    game->rainbowBorderGradient_function();
    QColorDialog *g = dialog(24);
    QVERIFY(g && g->isVisible());
    QCOMPARE(g->windowTitle(), QStringLiteral("Paint Border Gradient 2"));
    QVERIFY(game->paint.dialog24Open);
    QVERIFY(!g->parentWidget());

    // Cancel keeps what was painted and ends paint mode.
    press(d, QDialogButtonBox::Cancel);
    press(g, QDialogButtonBox::Cancel);
    QVERIFY(!game->paint.dialog23Open);
    QVERIFY(!game->paint.dialog24Open);
    QVERIFY(shows(sheet("bg10"), Qt::red));
}

void TestColourDialogs::closingTheWindowCancelsOpenDialogs()
{
    const QString opening = sheet("demoLetter1");
    game->enableColor(4);
    dialog(4)->setCurrentColor(Qt::red);
    QVERIFY(shows(sheet("demoLetter1"), Qt::red));
    game->close();
    QVERIFY(!dialog(4)->isVisible());
    // The cancel put the look of the opening back.
    QCOMPARE(sheet("demoLetter1"), opening);
}

void TestColourDialogs::captionsInPlainWhite()
{
    game->styleSheetExtended();
    for (const char *name : {"r1_2", "r86_2", "labelBackSpace", "labelSpacebar"})
        QCOMPARE(sheet(QLatin1String(name)), QStringLiteral("color: white;"));
}

BRILLORN_TEST_MAIN(TestColourDialogs)
#include "tst_colourdialogs.moc"
