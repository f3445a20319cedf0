// The two font boxes: a family chosen for one case reaches every character
// of that case on the keys and the ABC bar, while a game's completed
// characters and the gold target keep their own looks in the new family,
// and the other case keeps its font. Families with quotes, slashes, marks
// and letters of any script are saved in the theme files and open again; a
// family the files cannot hold is not saved, and Save says so.
#include "steptesting.h"
#include "testsupport.h"
#include "zorimel.h"

#include "filechooser.h"
#include "stylequote.h"
#include "themegrammar.h"
#include "windowtesting.h"

#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// The box of that name lists `family` as it lists a family of a font this
// desktop has; the index of the family in the list.
int offer(const QObject *window, const QString &box, const QString &family)
{
    QAbstractItemModel *model = windowtesting::child<QFontComboBox>(window, box)->model();
    const int row = model->rowCount();
    if (!model->insertRow(row) || !model->setData(model->index(row, 0), family))
        qFatal("the font box takes no family");
    return row;
}

// The user picks `family` in the box.
void choose(const QObject *window, const QString &box, const QString &family)
{
    windowtesting::child<QFontComboBox>(window, box)->setCurrentIndex(offer(window, box, family));
}

} // namespace

class TestMediaFonts : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    windowtesting::FileAnswers files;

    void typeCorrectly(const QString &characters)
    {
        for (const QChar c : characters) {
            QTest::keyClick(game.get(), Qt::Key(c.toUpper().unicode()),
                            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            QTest::keyClick(game.get(), Qt::Key_Space);
        }
    }

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup() { close(); }

    void fontBoxRestylesItsCase_data();
    void fontBoxRestylesItsCase();
    void savedFamiliesOpenAgain();
    void familyTooLongIsNotSaved();
};

void TestMediaFonts::fontBoxRestylesItsCase_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("orderButton");
    QTest::addColumn<QString>("typed");     // completed in the game
    QTest::addColumn<int>("completed");     // number of a completed character
    QTest::addColumn<int>("gold");          // number of the expected character
    QTest::addColumn<int>("untouched");     // a character of the case not yet reached
    QTest::addColumn<int>("otherCase");     // a character of the other case
    QTest::addColumn<QString>("sample");    // the key-map legend's letter of the case
    QTest::addColumn<QString>("special");   // a caption only the unshifted font reaches
    QTest::newRow("lowercase box") << "fontComboBoxLowercase" << "pbForwardVarious" << "ab" << 1 << 3 << 26 << 27
                                   << "aKeysMap3" << "labelSpacebar";
    QTest::newRow("uppercase box") << "fontComboBoxUppercase" << "pbForwardConsonants" << "AB" << 27 << 29 << 52
                                   << 1 << "aKeysMap4" << QString();
}

void TestMediaFonts::fontBoxRestylesItsCase()
{
    QFETCH(QString, box);
    QFETCH(QString, orderButton);
    QFETCH(QString, typed);
    QFETCH(int, completed);
    QFETCH(int, gold);
    QFETCH(int, untouched);
    QFETCH(int, otherCase);
    QFETCH(QString, sample);
    QFETCH(QString, special);

    click(orderButton);
    click(QStringLiteral("start"));
    typeCorrectly(typed);
    click(QStringLiteral("goldenHighlight"));
    QVERIFY(steptesting::probeAt(400)); // the pressed keys are at rest again

    auto *fonts = widget<QFontComboBox>(box);
    const int index = fonts->findText(QStringLiteral("DejaVu Serif"));
    QVERIFY(index >= 0);
    QVERIFY(index != fonts->currentIndex());
    fonts->setCurrentIndex(index);

    const QString font = QStringLiteral("font-family: 'DejaVu Serif';");
    const QString calibri = QStringLiteral("font-family: Calibri;");
    const auto caption = [this](int n) { return sheet(QStringLiteral("r%1_2").arg(n)); };
    const auto cell = [this](int n) { return sheet(QStringLiteral("r%1").arg(n)); };

    // Characters at rest: the case colour in the new family.
    QCOMPARE(caption(untouched), QStringLiteral("color: white;") + font);
    QCOMPARE(cell(untouched), QStringLiteral("color: white;") + font);
    // Completed: the completed look, in the new family.
    QCOMPARE(cell(completed), QStringLiteral(" color: white; ") + font);
    QVERIFY(sheet(QStringLiteral("r%1bg").arg(completed)).contains(QLatin1String("rgb(115, 115, 115)")));
    // The expected character stays gold, in the new family.
    QCOMPARE(cell(gold), QStringLiteral("color: black;") + font);
    QCOMPARE(caption(gold), QStringLiteral("color: black;") + font);
    QVERIFY(sheet(QStringLiteral("r%1bg").arg(gold)).contains(QLatin1String("gold")));
    QVERIFY(sheet(QStringLiteral("leMatch")).contains(font));
    QVERIFY(sheet(QStringLiteral("dem1")).contains(font));
    // Samples of the case; the other case keeps its font.
    QCOMPARE(sheet(sample), QStringLiteral("background-color: transparent;color: white;") + font);
    QVERIFY(caption(otherCase).endsWith(calibri));
    QVERIFY(cell(otherCase).endsWith(calibri));
    if (!special.isEmpty())
        QCOMPARE(sheet(special), QStringLiteral("color: white;") + font);
}

// Families chosen in both boxes, saved in both themes, open in a window just
// started: its boxes show them, and the captions of both cases wear them as
// the window that saved them did.
void TestMediaFonts::savedFamiliesOpenAgain()
{
    const QString lower = QStringLiteral("モトヤLシータ゛3等幅");
    const QString upper = QStringLiteral("It's: A/B! {x} \\41 𝔄 ’");
    choose(game.get(), QStringLiteral("fontComboBoxLowercase"), lower);
    choose(game.get(), QStringLiteral("fontComboBoxUppercase"), upper);
    const QStringList captions = {QStringLiteral("r1_2"), QStringLiteral("r27_2"), QStringLiteral("r1"),
                                  QStringLiteral("r27")};
    QStringList saved;
    for (const QString &caption : captions)
        saved << sheet(caption);
    QVERIFY(saved.at(0).endsWith(stylequote::fontFamily(lower)));
    QVERIFY(saved.at(1).endsWith(stylequote::fontFamily(upper)));

    QTemporaryDir dir;
    const QString keyboard = dir.filePath(QStringLiteral("Keyboard Theme.txt"));
    const QString paint = dir.filePath(QStringLiteral("Paint Theme.txt"));
    files.click(game.get(), "saveKeyboard", keyboard);
    files.click(game.get(), "savePaint", paint);
    QVERIFY(QFile::exists(keyboard) && QFile::exists(paint));

    for (const char *opening : {"openKeyboard", "openPaint"}) {
        auto fresh = std::make_unique<zorimel>();
        windowtesting::openFromMenu(fresh.get());
        offer(fresh.get(), QStringLiteral("fontComboBoxLowercase"), lower);
        offer(fresh.get(), QStringLiteral("fontComboBoxUppercase"), upper);
        const bool isKeyboard = opening[4] == 'K';
        files.click(fresh.get(), opening, isKeyboard ? keyboard : paint);
        QVERIFY(QTest::qWaitFor([&] { return !fresh->readsTheme(); }, 20000));
        const auto *message = windowtesting::child<QLabel>(
            fresh.get(), QLatin1String(isKeyboard ? "keyboardTheme_3" : "paintTheme_3"));
        QVERIFY2(message->isHidden(), qPrintable(message->text()));
        const auto box = [&](const char *name) {
            return windowtesting::child<QFontComboBox>(fresh.get(), QLatin1String(name));
        };
        QCOMPARE(box("fontComboBoxLowercase")->currentText(), lower);
        QCOMPARE(box("fontComboBoxUppercase")->currentText(), upper);
        for (int i = 0; i < captions.size(); ++i) {
            auto *label = windowtesting::child<QLabel>(fresh.get(), captions.at(i));
            QCOMPARE(label->styleSheet(), saved.at(i));
            label->ensurePolished();
            QCOMPARE(label->font().family(), i % 2 == 0 ? lower : upper);
        }
    }
}

// A family longer than the theme files hold is worn, but not saved: Save
// says why and writes no file.
void TestMediaFonts::familyTooLongIsNotSaved()
{
    const QString family(themegrammar::longestFamily + 1, QLatin1Char('W'));
    choose(game.get(), QStringLiteral("fontComboBoxUppercase"), family);
    QVERIFY(sheet(QStringLiteral("r27_2")).endsWith(stylequote::fontFamily(family)));
    QTemporaryDir dir;
    for (const char *saving : {"saveKeyboard", "savePaint"}) {
        const QString file = dir.filePath(QLatin1String(saving));
        files.click(game.get(), saving, file);
        const auto *message = widget<QLabel>(QLatin1String(saving[4] == 'K' ? "keyboardTheme_3" : "paintTheme_3"));
        QVERIFY(!message->isHidden());
        QCOMPARE(message->text(), QStringLiteral("Not saved: a chosen font's name cannot be saved"));
        QVERIFY(!QFile::exists(file));
    }
}

BRILLORN_TEST_MAIN(TestMediaFonts)
#include "tst_media_fonts.moc"
