// The two font boxes: a family chosen for one case reaches every character
// of that case on the keys and the ABC bar, while a game's completed
// characters and the gold target keep their own looks in the new family,
// and the other case keeps its font.
#include "steptesting.h"
#include "testsupport.h"
#include "zorimel.h"

#include "windowtesting.h"

#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

class TestMediaFonts : public QObject
{
    Q_OBJECT

    std::unique_ptr<zorimel> game;

    template <typename T = QLabel>
    T *widget(const QString &name) const
    {
        return windowtesting::child<T>(game.get(), name);
    }
    QString sheet(const QString &name) const { return widget<QWidget>(name)->styleSheet(); }
    void click(const QString &name) { QTest::mouseClick(widget<QAbstractButton>(name), Qt::LeftButton); }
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
        game = std::make_unique<zorimel>();
        windowtesting::openFromMenu(game.get());
        QVERIFY(game->isVisible());
    }
    void cleanup() { game.reset(); }

    void fontBoxRestylesItsCase_data();
    void fontBoxRestylesItsCase();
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

BRILLORN_TEST_MAIN(TestMediaFonts)
#include "tst_media_fonts.moc"
