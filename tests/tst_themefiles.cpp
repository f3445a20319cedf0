// Theme files as a user makes them: colours picked in the colour dialogs
// (the dialog's colour, then OK), keys painted, both themes saved, opened in
// a window just started; and a save onto a full disk, which must keep the
// old file and say so.
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "charactermodel.h"
#include "filechooser.h"
#include "filesizelimit.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <sys/mount.h>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QString> sheetsOf(const QWidget *window, const QStringList &names)
{
    QMap<QString, QString> sheets;
    for (const QString &name : names)
        sheets.insert(name, windowtesting::sheet(window, name));
    return sheets;
}

// A disk of its own that is full: a small tmpfs where the test may mount
// one; nothing (the caller falls back) where it may not.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder) : path(QFile::encodeName(folder))
    {
        mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
    bool isMounted() const { return mounted; }
    // Takes every byte that is left.
    bool fill() const
    {
        QFile filler(QString::fromLocal8Bit(path) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
        return true;
    }

private:
    QByteArray path;
    bool mounted = false;
};

} // namespace

class TestThemeFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<GameWindow> game;
    windowtesting::FileAnswers files;

    std::unique_ptr<GameWindow> startedWindow()
    {
        auto window = std::make_unique<GameWindow>();
        windowtesting::openFromMenu(window.get());
        return window;
    }
    static QColorDialog *dialog(int role)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("colorDialog%1").arg(role))
                return qobject_cast<QColorDialog *>(w);
        }
        return nullptr;
    }
    // The user's pick: the dialog's colour, then OK.
    static void pick(int role, const QColor &colour)
    {
        QColorDialog *d = dialog(role);
        QVERIFY(d && d->isVisible());
        d->setCurrentColor(colour);
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!d->isVisible());
    }

private slots:
    void init() { game = startedWindow(); }
    void cleanup() { game.reset(); }

    void colourDialogsRoundTrip_data();
    void colourDialogsRoundTrip();
    void presetsRoundTrip_data();
    void presetsRoundTrip();
    void fullDisk_data();
    void fullDisk();
};

void TestThemeFiles::colourDialogsRoundTrip_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("opener");      // a control that opens the dialog; empty: the role's own opening
    QTest::addColumn<QStringList>("widgets"); // widgets of the area, the first showing the colour
    QTest::addColumn<bool>("shown");          // false: the colour shows on none of them
    const auto row = [](const char *name, int role, const char *widgets, const char *opener = "",
                        bool shown = true) {
        QTest::newRow(name) << role << QString::fromLatin1(opener)
                            << QString::fromLatin1(widgets).split(QLatin1Char(' ')) << shown;
    };
    row("keys", 3, "bg1 r1bg bgTab r40bg");
    row("keys, gradient", 14, "r1bg bg1 bgSpacebar");
    row("keypress", 6, "demoLetterCenterBG bg1 r1bg");
    row("mouse-over", 9, "demoLetterRightBg bg1");
    row("highlight", 16, "goldenHighlight demoLetterHiBg");
    row("finished keys", 11, "dem1 dem2 bg1");
    row("wallpaper", 13, "wallpaper bg1");
    row("game-play boxes", 27, "leMatchBg leUserBg");
    row("shifted characters", 1, "r27 r1 r1_2");
    row("game-play text", 29, "leUser leMatch");
    row("paint", 23, "bg10 bg1 r10", "rainbowBackground");
    row("paint, gradient", 24, "bg10 bg1 r10", "rainbowBackgroundGradient");
    const QByteArray upper = "r" + QByteArray::number(charmodel::shiftedIndexOfKey(10) + 1) + "_2 r1_2";
    const QByteArray lower = "r" + QByteArray::number(charmodel::unshiftedIndexOfKey(10) + 1) + "_2 r1_2";
    row("paint, uppercase", 23, upper.constData(), "rainbowUppercase");
    row("paint, lowercase", 23, lower.constData(), "rainbowLowercase");
    row("paint, border", 23, "bg10 bg1", "rainbowBorder");
    // An opened theme leaves the line-highlight bars to the next game and
    // draws no shadows: these files must open, and the keys keep their look.
    row("line highlight, rows", 12, "bg1 r1bg", "lhHorizontalRadio", false);
    row("shadows", 26, "bg1 r1 r27", "", false);
}

// A colour picked in a dialog (and, for the paint dialogs, a key painted
// with it) is saved in the two themes; a window just started that opens
// them looks as the window that saved them.
void TestThemeFiles::colourDialogsRoundTrip()
{
    QFETCH(int, role);
    QFETCH(QString, opener);
    QFETCH(QStringList, widgets);
    QFETCH(bool, shown);
    const QColor colour(200, 30, 90, 255);
    const bool painting = opener.startsWith(QLatin1String("rainbow"));
    if (opener == QLatin1String("rainbowBackgroundGradient")) {
        game->rainbowBackgroundGradient();
    } else {
        if (!opener.isEmpty())
            windowtesting::click(game.get(), opener);
        if (!painting)
            game->enableColor(role);
    }
    pick(role, colour);
    if (painting)
        game->paintKey(10);
    const QMap<QString, QString> saved = sheetsOf(game.get(), widgets);

    QTemporaryDir dir;
    const QString keyboard = dir.filePath(QStringLiteral("Keyboard Theme.txt"));
    const QString paint = dir.filePath(QStringLiteral("Paint Theme.txt"));
    files.click(game.get(), "saveKeyboard", keyboard);
    files.click(game.get(), "savePaint", paint);

    auto fresh = startedWindow();
    QCOMPARE(windowtesting::sheet(fresh.get(), widgets.first()) != saved.value(widgets.first()), shown);
    for (const char *button : {"openKeyboard", "openPaint"}) {
        files.click(fresh.get(), button, button[4] == 'K' ? keyboard : paint);
        QVERIFY(QTest::qWaitFor([&] { return !fresh->readsTheme(); }, 20000));
        const QLabel *message = windowtesting::child<QLabel>(
            fresh.get(), QLatin1String(button[4] == 'K' ? "keyboardTheme_3" : "paintTheme_3"));
        QVERIFY2(message->isHidden(), qPrintable(message->text()));
    }
    const QMap<QString, QString> opened = sheetsOf(fresh.get(), widgets);
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        QVERIFY2(opened.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" / ") + opened.value(it.key())));
}

void TestThemeFiles::presetsRoundTrip_data()
{
    QTest::addColumn<QStringList>("steps"); // slots run in this order
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("theme %d", n) << QStringList{QStringLiteral("shadowTh%1").arg(n)};
    for (int n = 1; n <= 2; ++n)
        QTest::addRow("colour theme %d", n) << QStringList{QStringLiteral("theme%1_Border_function").arg(n),
                                                           QStringLiteral("theme%1_Background_function").arg(n)};
    QTest::newRow("colour theme 3") << QStringList{QStringLiteral("theme3_Background_function")};
    QTest::newRow("theme 2, then colour theme 1")
        << QStringList{QStringLiteral("shadowTh2"), QStringLiteral("theme1_Border_function")};
    QTest::newRow("pulsation") << QStringList{QStringLiteral("startPulsate")};
}

// What the presets, the colour themes and the pulsation of the game-play
// boxes write, saved in both themes, opens in a window just started; what
// that window saves opens again.
void TestThemeFiles::presetsRoundTrip()
{
    QFETCH(QStringList, steps);
    for (const QString &step : qAsConst(steps))
        QVERIFY(QMetaObject::invokeMethod(game.get(), step.toLatin1().constData()));
    if (steps.first() == QLatin1String("startPulsate")) {
        // Until the stop is one only the pulsation writes ("0.07").
        QTRY_VERIFY_WITH_TIMEOUT(game->areas.gamePlay.stop.size() > 3, 20000);
        QVERIFY(QMetaObject::invokeMethod(game.get(), "stopPulsate"));
    }
    QTemporaryDir dir;
    const QString keyboard = dir.filePath(QStringLiteral("Keyboard Theme.txt"));
    const QString paint = dir.filePath(QStringLiteral("Paint Theme.txt"));
    GameWindow *saving = game.get();
    std::unique_ptr<GameWindow> fresh;
    for (int round = 0; round < 2; ++round) {
        files.click(saving, "saveKeyboard", keyboard);
        files.click(saving, "savePaint", paint);
        fresh = startedWindow();
        for (const char *button : {"openKeyboard", "openPaint"}) {
            files.click(fresh.get(), button, button[4] == 'K' ? keyboard : paint);
            QVERIFY(QTest::qWaitFor([&] { return !fresh->readsTheme(); }, 20000));
            const QLabel *message = windowtesting::child<QLabel>(
                fresh.get(), QLatin1String(button[4] == 'K' ? "keyboardTheme_3" : "paintTheme_3"));
            QVERIFY2(message->isHidden(), qPrintable(QStringLiteral("round %1: ").arg(round) + message->text()));
        }
        saving = fresh.get();
        game.swap(fresh);
    }
}

void TestThemeFiles::fullDisk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("Save Keyboard") << "saveKeyboard" << "keyboardTheme_3";
    QTest::newRow("Save Paint") << "savePaint" << "paintTheme_3";
}

// A save that runs out of space keeps the theme saved before, byte for
// byte, leaves nothing else behind and says so.
void TestThemeFiles::fullDisk()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    const FullDisk disk(folder);
    const QString path = folder + QStringLiteral("/Theme.txt");
    files.click(game.get(), button, path);
    const QByteArray old = contentOf(path);
    QVERIFY(old.size() > 1000);
    QLabel *label = windowtesting::child<QLabel>(game.get(), message);
    QVERIFY(label->isHidden());

    // A change, so that the new file would differ from the old one.
    game->enableColor(button == QLatin1String("saveKeyboard") ? 3 : 1);
    pick(button == QLatin1String("saveKeyboard") ? 3 : 1, QColor(10, 200, 30));
    if (disk.isMounted()) {
        QVERIFY(disk.fill());
        files.click(game.get(), button, path);
    } else {
        const filesizelimit::FileSizeLimit limit(512);
        if (!limit.isActive())
            QSKIP("neither a small disk nor a file size limit can be set here");
        files.click(game.get(), button, path);
    }
    QCOMPARE(contentOf(path), old);
    QVERIFY(!label->isHidden());
    QVERIFY2(label->text().startsWith(QLatin1String("Not saved: ")), qPrintable(label->text()));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), disk.isMounted() ? 2 : 1);
}

BRILLORN_TEST_MAIN(TestThemeFiles)
#include "tst_themefiles.moc"
