// The theme buttons of the "Save and Themes" page: the file dialogs they ask,
// the files they write, the looks an opened theme puts on screen, and the
// files they refuse without changing anything. Dialogs are answered through
// the file-chooser seam.
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "filechooser.h"
#include "openingwindow.h"
#include "themecodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

namespace {

class ThemeWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::lowerFont;
    using zorimelState::paint;
    using zorimelState::themeFile;
};

QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("data/themes/") + name);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList linesOf(const QString &path)
{
    QStringList lines = QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Every widget's style sheet, visibility and text where it has one: what the
// user sees of the window (the demo's steps left out).
QMap<QString, QString> looksOf(const QWidget *window)
{
    QMap<QString, QString> looks;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || windowtesting::isDemoStep(w->objectName()))
            continue;
        QString look = w->styleSheet() + QLatin1Char('|') + QString::number(w->isVisibleTo(window));
        if (const auto *label = qobject_cast<const QLabel *>(w))
            look += QLatin1Char('|') + label->text();
        if (const auto *slider = qobject_cast<const QSlider *>(w))
            look += QLatin1Char('|') + QString::number(slider->value());
        if (const auto *box = qobject_cast<const QComboBox *>(w))
            look += QLatin1Char('|') + box->currentText();
        looks.insert(w->objectName(), look);
    }
    return looks;
}

// A theme of either kind whose every line differs from the start, made of
// texts each line takes; `repeatedLine` (a second line of one member) is
// left to the first.
template <class Theme>
QByteArray themeOfDistinctTexts(int repeatedLine)
{
    Theme theme;
    forEachLine(theme, [&](int line, QString &text, themes::LineKind kind) {
        if (line == repeatedLine)
            return;
        switch (kind) {
        case themes::LineKind::KindMarker:
            text = QLatin1String(std::is_same<Theme, themes::PaintTheme>::value ? "1" : "0");
            break;
        case themes::LineKind::LanguageMarker: text = QStringLiteral("0"); break;
        case themes::LineKind::Colour: text = QStringLiteral("#%1").arg(line * 997, 6, 16, QLatin1Char('0')); break;
        case themes::LineKind::Stop: text = QStringLiteral("0.%1").arg(line % 10); break;
        case themes::LineKind::TextColour:
            text = QStringLiteral("color: #%1;").arg(line, 6, 10, QLatin1Char('0'));
            break;
        case themes::LineKind::Background:
            text = QStringLiteral("background-color: #%1; ").arg(line, 6, 10, QLatin1Char('0'));
            break;
        case themes::LineKind::Border:
            text = QStringLiteral("border-style:solid; border-width: %1px; border-color: #%2;")
                       .arg(line % 5 + 1)
                       .arg(line, 6, 10, QLatin1Char('0'));
            break;
        case themes::LineKind::Width: text = QString::number(line % 7 + 2); break;
        case themes::LineKind::GradientType: text = QString::number(line % 3 + 2); break;
        case themes::LineKind::StopPosition: text = QString::number(line % 4 + 6); break;
        case themes::LineKind::Flag: text = QStringLiteral("1"); break;
        case themes::LineKind::FontFragment: text = QStringLiteral("font-family: 'Liberation Mono';"); break;
        case themes::LineKind::FontName: text = QStringLiteral("Liberation Mono"); break;
        }
    });
    return themes::themeText(theme);
}

} // namespace

class TestThemes : public QObject, windowtesting::GameWindowFixture<ThemeWindow>
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QTemporaryDir startFiles; // saved right after start by initTestCase
    windowtesting::FileAnswers files;
    QString lowerFontAtStart, upperFontAtStart;

    QLabel *label(const QString &name) const { return widget<QLabel>(name); }

    std::unique_ptr<ThemeWindow> startedWindow()
    {
        auto window = std::make_unique<ThemeWindow>();
        windowtesting::openFromMenu(window.get());
        return window;
    }
    // Clicks a theme button of `window`, its dialog choosing `file`. A theme
    // opened is read off the window's thread: this waits until its look is
    // on screen.
    void choose(ThemeWindow *window, const QString &button, const QString &file)
    {
        files.click(window, button, file);
        QVERIFY(QTest::qWaitFor([window] { return !window->readsTheme(); }, 20000));
    }
    void choose(const QString &button, const QString &file) { choose(game.get(), button, file); }

    QString temp(const QString &name) const { return dir->filePath(name); }

private slots:
    void initTestCase()
    {
        auto started = startedWindow();
        files.click(started.get(), "saveKeyboard", startFiles.filePath(QStringLiteral("saveKeyboard")));
        files.click(started.get(), "savePaint", startFiles.filePath(QStringLiteral("savePaint")));
        lowerFontAtStart = windowtesting::child<QComboBox>(started.get(), "fontComboBoxLowercase")->currentText();
        upperFontAtStart = windowtesting::child<QComboBox>(started.get(), "fontComboBoxUppercase")->currentText();
    }

    void init()
    {
        files.requests.clear();
        files.answer.clear();
        dir = std::make_unique<QTemporaryDir>();
        // The tests of the start files need no window of their own.
        if (QTest::currentTestFunction() != QLatin1String("startSave"))
            game = startedWindow();
    }
    void cleanup()
    {
        close();
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("Save Keyboard") << "saveKeyboard" << int(filechooser::Request::SaveFile) << "Save Keyboard"
                                       << "./Keyboard Theme.txt";
        QTest::newRow("Save Paint") << "savePaint" << int(filechooser::Request::SaveFile) << "Save Paint"
                                    << "./Paint Theme.txt";
        QTest::newRow("Open Keyboard") << "openKeyboard" << int(filechooser::Request::OpenFile)
                                       << "Open Keyboard Theme" << ".";
        QTest::newRow("Open Paint") << "openPaint" << int(filechooser::Request::OpenFile) << "Open Paint Theme"
                                    << ".";
    }
    // Each button asks its dialog once, on the game window, for text files;
    // cancelled, it writes and changes nothing.
    void dialogs()
    {
        QFETCH(QString, button);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, proposed);
        const auto before = looksOf(game.get());
        choose(button, QString());
        QCOMPARE(files.requests.size(), 1);
        QCOMPARE(int(files.requests[0].kind), kind);
        QCOMPARE(files.requests[0].parent, game.get());
        QCOMPARE(files.requests[0].caption, caption);
        QCOMPARE(files.requests[0].directory, proposed);
        QCOMPARE(files.requests[0].filter, QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(looksOf(game.get()), before);
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    // A save right after start: the line count, the markers and the start
    // texts at a table of lines.
    void startSave_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const QString black = QStringLiteral(
            "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black);");
        const struct
        {
            int line;
            const char *text;
        } keyboard[] = {
            {1, "0"}, {2, "0"}, {3, "black"}, {7, "gold"}, {11, "rgb(115, 115, 115)"}, {13, "blue"},
            {26, "black"}, {33, ".5"}, {47, "0"}, {51, "color: white;"}, {54, "color: blue;"},
            {56, " color: blue; "}, {58, " color: white; "}, {61, ""}, {62, "border-style:none; border-width:0px;  border-color: transparent;"},
            {65, ""}, {67, "1"}, {74, "1"}, {75, "5"}, {82, "5"}, {101, "rgb(115, 115, 115)"},
            {103, "transparent"}, {117, "white"}, {119, "color: black;"}, {120, "border: 1px solid #6e6e6e;"},
            {122, "font-family: Calibri;"}, {126, "color: black;"},
        };
        for (const auto &row : keyboard)
            QTest::addRow("keyboard %d", row.line) << "saveKeyboard" << row.line << QString::fromLatin1(row.text);
        QTest::addRow("keyboard 42") << "saveKeyboard" << 42 << black;
        const struct
        {
            int line;
            const char *text;
        } paint[] = {
            {1, "1"}, {2, "0"}, {3, "color: white;"}, {96, "color: white;"}, {103, "color: white;"},
            {158, ""}, {211, ""}, {212, "0"}, {216, "0"}, {217, "1"}, {218, "1"}, {219, "0"}, {220, "0"},
            {221, "5"}, {222, "5"}, {224, "color: white;"}, {226, "0"}, {228, "color: white;"},
            {230, "font-family: Calibri;"},
        };
        for (const auto &row : paint)
            QTest::addRow("paint %d", row.line) << "savePaint" << row.line << QString::fromLatin1(row.text);
        QTest::addRow("paint 104") << "savePaint" << 104 << black;
        QTest::addRow("paint 157") << "savePaint" << 157 << black;
    }
    void startSave()
    {
        QFETCH(QString, button);
        QFETCH(int, line);
        QFETCH(QString, text);
        const QStringList lines = linesOf(startFiles.filePath(button));
        QCOMPARE(lines.size(), button == QLatin1String("saveKeyboard") ? 126 : 232);
        QCOMPARE(lines.at(line - 1), text);
        // The font names are those the font boxes show.
        const int lowerName = button == QLatin1String("saveKeyboard") ? 124 : 231;
        QCOMPARE(lines.at(lowerName - 1), lowerFontAtStart);
        QCOMPARE(lines.at(lowerName), upperFontAtStart);
    }

    // A theme saved, opened in a new window and saved again gives the same
    // file, and the new window looks as the one that saved it.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QByteArray>("theme");
        QTest::newRow("keyboard") << "openKeyboard" << "saveKeyboard"
                                  << themeOfDistinctTexts<themes::KeyboardTheme>(53);
        QTest::newRow("paint") << "openPaint" << "savePaint" << themeOfDistinctTexts<themes::PaintTheme>(224);
    }
    void roundTrip()
    {
        QFETCH(QString, open);
        QFETCH(QString, save);
        QFETCH(QByteArray, theme);
        const QString source = temp(QStringLiteral("source.txt"));
        const QString first = temp(QStringLiteral("first.txt"));
        const QString second = temp(QStringLiteral("second.txt"));
        QVERIFY(writeFile(source, theme));
        choose(open, source);
        QVERIFY2(widget(open == QLatin1String("openKeyboard") ? "keyboardTheme_3" : "paintTheme_3")->isHidden(),
                 "the theme was refused");
        choose(save, first);
        // Every line comes back as it was opened, but for what the controls
        // rebuild as they move to the opened values: stops from the stop
        // sliders, styles from the gradient engines, fonts from the font
        // boxes, quoted.
        const QStringList opened = QString::fromUtf8(theme).split(QLatin1Char('\n'));
        const QStringList saved = linesOf(first);
        QCOMPARE(saved.size(), opened.size() - 1);
        for (int i = 0; i < saved.size(); ++i) {
            if (saved[i] == opened[i])
                continue;
            static const QRegularExpression rebuilt(QStringLiteral(
                "^(?:\\.[0-9]|0|1|background-color: q(?:linear|radial)gradient\\(.*|font-family: '.*';)$"));
            QVERIFY2(rebuilt.match(saved[i]).hasMatch(), qPrintable(QStringLiteral("line %1: %2 became %3")
                                                                    .arg(i + 1).arg(opened[i], saved[i])));
        }

        auto fresh = startedWindow();
        QVERIFY(looksOf(fresh.get()) != looksOf(game.get()));
        choose(fresh.get(), open, first);
        files.click(fresh.get(), save, second);
        QCOMPARE(contentOf(second), contentOf(first));
        // All but the theme's name, which is the file's.
        auto looks = looksOf(game.get());
        auto freshLooks = looksOf(fresh.get());
        for (const QString &name : {QStringLiteral("keyboardTheme"), QStringLiteral("paintTheme")}) {
            looks.remove(name);
            freshLooks.remove(name);
        }
        for (auto it = looks.cbegin(); it != looks.cend(); ++it)
            QVERIFY2(freshLooks.value(it.key()) == it.value(),
                     qPrintable(it.key() + QLatin1Char(' ') + it.value() + QStringLiteral(" / ") + freshLooks.value(it.key())));
    }

    // An area showing its border half takes the opened border type on its
    // type slider; the opened background type stays as the theme has it.
    void borderHalfKeepsBothTypes()
    {
        QTest::mouseClick(widget<QAbstractButton>("borderLeft"), Qt::LeftButton);
        QVERIFY(widget<QAbstractButton>("borderLeft")->isChecked());
        QStringList lines = linesOf(fixture(QStringLiteral("keyboard.txt")));
        lines[66] = QStringLiteral("4"); // keys, border type
        lines[70] = QStringLiteral("2"); // keys, background type
        const QString path = temp(QStringLiteral("border.txt"));
        QVERIFY(writeFile(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()));
        choose("openKeyboard", path);
        QCOMPARE(widget<QSlider>("hoSlider1")->value(), 4);
        QCOMPARE(game->areas.key.borderGradType, 4);
        QCOMPARE(game->areas.key.bgGradType, 2);
        QVERIFY(game->areas.key.borderStyle.contains(QLatin1String("qradialgradient")));
    }

    // Saved after a solid gradient, a theme brings the solid type back.
    void solidTypeComesBack()
    {
        game->areas.key.bgGradType = 0;
        game->areas.paint.borderGradType = 0;
        const QString keyboard = temp(QStringLiteral("k.txt"));
        const QString paint = temp(QStringLiteral("p.txt"));
        choose("saveKeyboard", keyboard);
        choose("savePaint", paint);
        QCOMPARE(linesOf(keyboard).at(70), QStringLiteral("0"));
        QCOMPARE(linesOf(paint).at(216), QStringLiteral("0"));
        auto fresh = startedWindow();
        choose(fresh.get(), "openKeyboard", keyboard);
        choose(fresh.get(), "openPaint", paint);
        QCOMPARE(fresh->areas.key.bgGradType, 0);
        QCOMPARE(windowtesting::child<QSlider>(fresh.get(), "hoSlider1")->value(), 0);
        QCOMPARE(fresh->areas.paint.borderGradType, 0);
    }

    // What an opened keyboard theme shows: its name with its caption (the
    // paint theme's labels go), its colours and fonts on the keys, the ABC
    // bar and the samples, its types and stops on the sliders.
    void openKeyboard()
    {
        choose("openPaint", fixture(QStringLiteral("paint.txt")));
        QVERIFY(label("paintTheme")->isHidden() == false);
        choose("openKeyboard", fixture(QStringLiteral("keyboard.txt")));
        QCOMPARE(label("keyboardTheme")->text(), QStringLiteral("keyboard"));
        QVERIFY(label("keyboardTheme")->isHidden() == false);
        QVERIFY(label("keyboardTheme_2")->isHidden() == false);
        QVERIFY(label("keyboardTheme_3")->isHidden());
        QVERIFY(label("paintTheme")->isHidden());
        QVERIFY(label("paintTheme_2")->isHidden());
        QCOMPARE(label("paintTheme")->text(), QString());

        const QString lower = QStringLiteral("color: white;font-family: DejaVu Sans;");
        const QString upper = QStringLiteral("color: rgba(0, 0, 255, 255 );;font-family: 'Modern No. 20';");
        QCOMPARE(sheet("r1_2"), lower);
        QCOMPARE(sheet("r1"), lower);
        QCOMPARE(sheet("r27"), upper);
        QCOMPARE(sheet("labelTab"), lower);
        QCOMPARE(sheet("underScoreLeft"), lower);
        QCOMPARE(widget<QSlider>("hoSlider1")->value(), 2);
        QCOMPARE(widget<QSlider>("slider1")->value(), 3);
        QCOMPARE(sheet("bg1"), QStringLiteral("border-radius: 10px;") + game->areas.key.bgStyle
                                   + game->areas.key.borderStyle);
        QCOMPARE(sheet("wallpaper"), game->areas.wallpaper.bgStyle + game->areas.wallpaper.borderStyle);
        QCOMPARE(widget<QComboBox>("fontComboBoxLowercase")->currentText(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(sheet("pbQuit"),
                 QStringLiteral("font: 16pt 'MS Shell Dlg 2';  color: rgb(85, 0, 0); background-color: transparent; "));
    }

    // What an opened paint theme shows: the painted keys, special keys and
    // samples, the paint controls, its name with its caption.
    void openPaint()
    {
        choose("openKeyboard", fixture(QStringLiteral("keyboard.txt")));
        choose("openPaint", fixture(QStringLiteral("paint.txt")));
        QCOMPARE(label("paintTheme")->text(), QStringLiteral("paint"));
        QVERIFY(label("paintTheme")->isHidden() == false);
        QVERIFY(label("paintTheme_2")->isHidden() == false);
        QVERIFY(label("keyboardTheme")->isHidden());
        QCOMPARE(label("keyboardTheme")->text(), QString());

        const auto &p = game->paint;
        QVERIFY(p.rainbowUppercaseOn && p.rainbowLowercaseOn && p.rainbowBackgroundOn && !p.rainbowBorderOn);
        QCOMPARE(sheet("r2"), QStringLiteral("color: orange;") + game->lowerFont);
        QCOMPARE(sheet("bg2"), QStringLiteral("border-radius: 10px;") + p.keyBackground[1] + p.keyBorder[1]);
        QCOMPARE(sheet("bgTab"), QStringLiteral("border-radius: 10px;") + p.keyBackground[48] + p.keyBorder[48]);
        QCOMPARE(sheet("demoLetter4Bg"),
                 QStringLiteral("border-radius: 10px;") + p.keyBackground[0] + p.keyBorder[0]);
        QCOMPARE(widget<QSlider>("sliderBorderWidth8")->value(), 4);
        QCOMPARE(widget<QSpinBox>("spinBox8")->value(), 4);
        QCOMPARE(widget<QSlider>("hoSlider8")->value(), 4);
        QCOMPARE(widget<QSlider>("slider8")->value(), 7);
    }

    // Every damaged file, and a theme of the other kind, is refused by both
    // buttons with a message beside it; the look, the theme's name and what
    // a save writes stay as they were.
    void refusedFilesChangeNothing()
    {
        choose("openKeyboard", fixture(QStringLiteral("keyboard.txt")));
        const QString savedBefore = temp(QStringLiteral("before.txt"));
        choose("saveKeyboard", savedBefore);
        QStringList refused = QDir(QFileInfo(fixture(QStringLiteral("keyboard.txt"))).path())
                                .entryList({QStringLiteral("bad-*.txt")}, QDir::Files);
        QVERIFY(refused.size() >= 10);
        refused << QStringLiteral("paint.txt");
        const QString folder = temp(QStringLiteral("a folder.txt"));
        QVERIFY(QDir().mkpath(folder));
        const QString pipe = temp(QStringLiteral("a pipe.txt"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QStringList paths;
        for (const QString &file : refused)
            paths << fixture(file);
        paths << folder << pipe << temp(QStringLiteral("gone.txt"));

        for (const char *button : {"openKeyboard", "openPaint"}) {
            for (const QString &path : paths) {
                if (path.endsWith(QLatin1String("/paint.txt")) && button == QLatin1String("openPaint"))
                    continue;
                QLabel *message = label(button == QLatin1String("openKeyboard") ? "keyboardTheme_3" : "paintTheme_3");
                message->hide();
                message->clear();
                const auto before = looksOf(game.get());
                choose(button, path);
                QVERIFY2(message->isHidden() == false && !message->text().isEmpty(), qPrintable(path));
                message->hide();
                message->clear();
                QVERIFY2(looksOf(game.get()) == before, qPrintable(path));
                QCOMPARE(game->themeFile.name, QStringLiteral("keyboard"));
            }
        }
        choose("openKeyboard", fixture(QStringLiteral("paint.txt")));
        QCOMPARE(label("keyboardTheme_3")->text(), QStringLiteral("This is not a Keyboard theme"));
        choose("openPaint", fixture(QStringLiteral("keyboard.txt")));
        QCOMPARE(label("paintTheme_3")->text(), QStringLiteral("This is not a Paint theme"));
        const QString savedAfter = temp(QStringLiteral("after.txt"));
        choose("saveKeyboard", savedAfter);
        QCOMPARE(contentOf(savedAfter), contentOf(savedBefore));
    }

    // Files crafted against the window: lines harmless alone but joined by
    // the window into one sheet (a key face from its background and border,
    // the wallpaper from its two styles) that would set the captions' text or
    // load a file; text colours that open a string the font lines close,
    // ending the block and adding rules; a style line long enough to hold
    // the window for seconds. Each is refused with its first damaged line
    // named, nothing on screen changes, and no caption shows the injected
    // text. A good theme opens after.
    void craftedFilesRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("line");
        QTest::newRow("split property") << "bad-inject-split-text.txt" << "openKeyboard" << 42;
        QTest::newRow("split picture") << "bad-inject-split-url.txt" << "openKeyboard" << 65;
        QTest::newRow("split property, paint") << "bad-inject-split-paint.txt" << "openPaint" << 104;
        QTest::newRow("nested quotes") << "bad-inject-quotes.txt" << "openKeyboard" << 51;
        QTest::newRow("nested quotes, paint") << "bad-inject-quotes-paint.txt" << "openPaint" << 223;
        QTest::newRow("long line") << "bad-long-line.txt" << "openKeyboard" << 42;
        // 100 KB: "background-color: black;" and "x:y;" 25,000 times.
        QTest::newRow("100 KB line") << "@long 42" << "openKeyboard" << 42;
        QTest::newRow("100 KB line, paint") << "@long 104" << "openPaint" << 104;
    }
    void craftedFilesRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, button);
        QFETCH(int, line);
        const bool keyboard = button == QLatin1String("openKeyboard");
        const QString good = fixture(keyboard ? QStringLiteral("keyboard.txt") : QStringLiteral("paint.txt"));
        QString path;
        if (!file.startsWith(QLatin1String("@long"))) {
            path = fixture(file);
        } else {
            QStringList lines = linesOf(good);
            lines[line - 1] = QStringLiteral("background-color: black;") + QStringLiteral("x:y;").repeated(25000);
            path = temp(QStringLiteral("long.txt"));
            QVERIFY(writeFile(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()));
        }
        choose(button, good);
        QLabel *message = label(keyboard ? "keyboardTheme_3" : "paintTheme_3");
        QVERIFY(message->isHidden());
        const auto before = looksOf(game.get());

        QElapsedTimer clock;
        clock.start();
        choose(button, path);
        const qint64 ms = clock.elapsed();
        qInfo("%s refused in %.3f ms", qPrintable(file), double(clock.nsecsElapsed()) / 1e6);
        QVERIFY(!message->isHidden());
        QCOMPARE(message->text(), QStringLiteral("Not opened: line %1 is damaged").arg(line));
        auto after = looksOf(game.get());
        after.remove(message->objectName());
        auto expected = before;
        expected.remove(message->objectName());
        QCOMPARE(after, expected);
        for (const QLabel *l : game->findChildren<QLabel *>())
            QVERIFY2(!l->text().contains(QLatin1String("SPLIT")) && !l->text().contains(QLatin1String("PWNED")),
                     qPrintable(l->objectName()));
        // Refusing reads the file and nothing more: far below the 17.6 s the
        // window took to apply a 100 KB line.
        QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));

        choose(button, good);
        QVERIFY(message->isHidden());
    }

    // An older file's bare family enters the style sheets quoted, as the
    // font slots write it.
    void bareFamilyIsQuoted()
    {
        QStringList lines = linesOf(fixture(QStringLiteral("keyboard.txt")));
        lines[121] = QStringLiteral("font-family: Modern No. 20;");
        lines[123] = QStringLiteral("No Such Font"); // the font box keeps its family
        const QString path = temp(QStringLiteral("font.txt"));
        QVERIFY(writeFile(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()));
        choose("openKeyboard", path);
        QVERIFY(label("keyboardTheme_3")->isHidden());
        QCOMPARE(sheet("r1_2"), QStringLiteral("color: white;font-family: 'Modern No. 20';"));
    }

    // A save that cannot be written says so and leaves the file it would
    // have replaced as it was; the next save that works clears the message.
    void failedSave()
    {
        const QString folder = temp(QStringLiteral("read-only"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Keyboard Theme.txt");
        QVERIFY(writeFile(path, "old theme\n"));
        const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(dir->path(), open));
        QVERIFY(QFile::setPermissions(folder, open & ~QFileDevice::WriteOwner));
        {
            const testsupport::PermissionsApply permissions;
            choose("saveKeyboard", path);
        }
        QVERIFY(label("keyboardTheme_3")->isHidden() == false);
        QVERIFY(label("keyboardTheme_3")->text().startsWith(QLatin1String("Not saved: ")));
        QCOMPARE(contentOf(path), QByteArray("old theme\n"));

        QVERIFY(QFile::setPermissions(folder, open));
        choose("saveKeyboard", path);
        QVERIFY(label("keyboardTheme_3")->isHidden());
        QCOMPARE(linesOf(path).size(), 126);
    }

    // A cancelled open puts back the name of the theme opened last and
    // changes nothing else.
    void cancelledOpen()
    {
        choose("openKeyboard", fixture(QStringLiteral("keyboard.txt")));
        choose("openKeyboard", fixture(QStringLiteral("bad-colour.txt")));
        const auto before = looksOf(game.get());
        choose("openKeyboard", QString());
        QVERIFY(label("keyboardTheme_3")->isHidden());
        QCOMPARE(label("keyboardTheme")->text(), QStringLiteral("keyboard"));
        auto after = looksOf(game.get());
        after.remove(QStringLiteral("keyboardTheme_3"));
        auto expected = before;
        expected.remove(QStringLiteral("keyboardTheme_3"));
        QCOMPARE(after, expected);
        // The paint theme's name label, hidden, takes the name too.
        choose("openPaint", QString());
        after = looksOf(game.get());
        after.remove(QStringLiteral("keyboardTheme_3"));
        QCOMPARE(label("paintTheme")->text(), QStringLiteral("keyboard"));
        QVERIFY(label("paintTheme")->isHidden());
        after.remove(QStringLiteral("paintTheme"));
        expected.remove(QStringLiteral("paintTheme"));
        QCOMPARE(after, expected);
    }
};

BRILLORN_TEST_MAIN(TestThemes)
#include "tst_themes.moc"
