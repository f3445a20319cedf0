// The instructor's messages and their clears, the slots of the instructor
// reached by name, the highlight pictures left on the keys where games end,
// and keys held down while the window loses the keyboard.
#include "windowtesting.h"
#include "steptesting.h"
#include "openingwindow.h"
#include "zorimel.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <memory>

namespace {

const QString playAgain = QStringLiteral("Would you like\nto play again?");

// The picture state is set directly: the picture panels choose it.
class InstructorWindow : public zorimel
{
public:
    using zorimelState::goldHighlightOn;
    using zorimelState::pictures;
};

} // namespace

class TestInstructor : public QObject, windowtesting::GameWindowFixture<InstructorWindow>
{
    Q_OBJECT

    void typeLetters(const QString &letters)
    {
        for (const QChar c : letters)
            QTest::keyClick(game.get(), Qt::Key(c.toUpper().unicode()));
    }

private slots:
    void init()
    {
        QVERIFY(openGameWindow());
        QVERIFY(QTest::qWaitForWindowActive(game.get()));
    }
    void cleanup() { game.reset(); }

    void playAgainOutlivesEarlierClears_data();
    void playAgainOutlivesEarlierClears();
    void slotsReachedByName();
    void highlightPicturesAtTheEnds_data();
    void highlightPicturesAtTheEnds();
    void heldKeyRestsWhenTheKeyboardGoes();
};

void TestInstructor::playAgainOutlivesEarlierClears_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("letters"); // the whole set, typed at once
    QTest::addColumn<QString>("button");  // clicked at the start, or none
    QTest::addColumn<int>("clearMs");     // when the earlier message's clear is due

    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QString backwards = alphabet;
    std::reverse(backwards.begin(), backwards.end());
    QTest::newRow("hint card") << "pbForwardVarious" << alphabet << QString() << 7000;
    QTest::newRow("gold switch") << "pbReverseVarious" << backwards << "goldenHighlight" << 5000;
    QTest::newRow("line switch") << "pbReverseVarious" << backwards << "lineHighlight" << 5000;
}

// A quick game: the question at its end stays past the clears that earlier
// messages (the hints, the highlight switches) scheduled within the game.
void TestInstructor::playAgainOutlivesEarlierClears()
{
    QFETCH(QString, order);
    QFETCH(QString, letters);
    QFETCH(QString, button);
    QFETCH(int, clearMs);

    click(order);
    click(QStringLiteral("strict"));
    QElapsedTimer sinceStart;
    sinceStart.start();
    click(QStringLiteral("start"));
    if (!button.isEmpty())
        click(button);
    typeLetters(letters);
    QCOMPARE(text("labelCorrect"), QStringLiteral("26"));
    steptesting::settlesBy(2000, [this] { return text("display2") == playAgain; }); // two seconds after the end
    QCOMPARE(text("display2"), playAgain);
    // Past the earlier clear, whenever the machine gets to it.
    QVERIFY(steptesting::probeAt(int(clearMs + 500 - sinceStart.elapsed())));
    QCOMPARE(text("display2"), playAgain);
}

void TestInstructor::slotsReachedByName()
{
    // The greeting label speaks for two seconds, over an emptied message.
    click(QStringLiteral("start"));
    QWidget *greeting = widget(QStringLiteral("display3"));
    QVERIFY(!greeting->isVisible());
    widget<QLabel>(QStringLiteral("display2"))->setText(QStringLiteral("message"));
    QVERIFY(QMetaObject::invokeMethod(game.get(), "insMessages"));
    QVERIFY(text("display2").isEmpty());
    QVERIFY(greeting->isVisible());
    QCOMPARE(text("display3"), QStringLiteral("forward vowels"));
    // Still there at 1.7 s (before anything due at 2 s has run), gone by 2 s.
    bool shownAt1700 = false;
    QVERIFY(steptesting::probeAt(1700, [&] { shownAt1700 = greeting->isVisible(); }));
    QVERIFY(shownAt1700);
    QVERIFY(steptesting::settlesBy(300, [greeting] { return !greeting->isVisible(); }));

    widget<QLabel>(QStringLiteral("display2"))->setText(QStringLiteral("message"));
    QVERIFY(QMetaObject::invokeMethod(game.get(), "clearDis2"));
    QVERIFY(text("display2").isEmpty());
    for (const char *empty : {"clearTextEdit", "clearLables"})
        QVERIFY(QMetaObject::invokeMethod(game.get(), empty));
}

void TestInstructor::highlightPicturesAtTheEnds_data()
{
    QTest::addColumn<bool>("goldOn");
    QTest::addColumn<QString>("keysPicture");
    QTest::addColumn<QString>("highlightPicture");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("highlight picture outlived gold") << false << "0" << "1" << true;
    QTest::newRow("no keys picture chosen yet") << false << "" << "1" << true;
    QTest::newRow("gold still on") << true << "0" << "1" << false;
    QTest::newRow("keys picture on every key") << false << "1" << "1" << false;
    QTest::newRow("no highlight picture") << false << "0" << "0" << false;
}

// Exactly the pictures of the keys of z, ?, a and ` go.
void TestInstructor::highlightPicturesAtTheEnds()
{
    QFETCH(bool, goldOn);
    QFETCH(QString, keysPicture);
    QFETCH(QString, highlightPicture);
    QFETCH(bool, hidden);

    for (int k = 1; k <= 47; ++k)
        widget(QStringLiteral("img%1").arg(k))->show();
    game->goldHighlightOn = goldOn;
    game->pictures.keys.on = keysPicture;
    game->pictures.highlight.on = highlightPicture;
    QVERIFY(QMetaObject::invokeMethod(game.get(), "killGoldHighForGoodAtEnd"));
    for (int k = 1; k <= 47; ++k) {
        const bool endKey = k == 26 || k == 47 || k == 1 || k == 27;
        QCOMPARE(widget(QStringLiteral("img%1").arg(k))->isVisible(), !(hidden && endKey));
    }
}

// In the constant mode a key stays lit while held; the window losing the
// keyboard gives it its resting look back.
void TestInstructor::heldKeyRestsWhenTheKeyboardGoes()
{
    QVERIFY(widget<QRadioButton>(QStringLiteral("keyConstant"))->isChecked());
    const QString resting = widget(QStringLiteral("bg1"))->styleSheet();
    const QString restingCell = widget(QStringLiteral("r1"))->styleSheet();
    QTest::keyPress(game.get(), Qt::Key_A);
    QVERIFY(widget(QStringLiteral("bg1"))->styleSheet() != resting);

    click(QStringLiteral("helpButton"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(game->menuWindow()), 30000);
    QCOMPARE(widget(QStringLiteral("bg1"))->styleSheet(), resting);
    QCOMPARE(widget(QStringLiteral("r1"))->styleSheet(), restingCell);

    // Back in the game window, keys light and rest as before.
    game->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(game.get()), 30000);
    const QString restingB = widget(QStringLiteral("bg2"))->styleSheet();
    QTest::keyPress(game.get(), Qt::Key_B);
    QVERIFY(widget(QStringLiteral("bg2"))->styleSheet() != restingB);
    QTest::keyRelease(game.get(), Qt::Key_B);
    QCOMPARE(widget(QStringLiteral("bg2"))->styleSheet(), restingB);
}

BRILLORN_TEST_MAIN(TestInstructor)
#include "tst_instructor.moc"
