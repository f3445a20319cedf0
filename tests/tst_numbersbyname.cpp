// Calls by name with numbers the game window has no member for. Every method
// of the window's meta-object that takes an int is called by name with 0, -1,
// one past the end of each numbered family and 100000: the window keeps
// running and shows exactly what it showed before. The typed functions
// behind the numbered slots (key(int), fadeOut(int), ...) are not reachable
// by name at all; the numbered slots pass only their own member on.
//
// The slots whose int is a control's value rather than a number (a stop
// position, a border width) clamp it to what their controls allow; for them
// the window must keep running and compose only style sheets Qt can read (a
// sheet it cannot parse fails the test through its warning).
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "looksnapshot.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMetaMethod>
#include <QMovie>
#include <QRegularExpression>

#include <array>

namespace {

// 0, -1, one past the end of each family (image targets 0-3, themes 1-4,
// paint targets and gradient types 0-5, movies and areas 1-8, sound
// previews 0-12, area 27, colour roles 1-30, character keys 1-47, all keys
// 1-54, characters 1-94) and a number far beyond them all.
const int outsideNumbers[] = {0, -1, 4, 5, 6, 9, 13, 28, 31, 48, 55, 95, 100000};

// Slots whose int is a control's value, clamped to what the control allows.
const QRegularExpression valueSlots(QStringLiteral(R"(^(slider\d+|sliderBorderWidth\d+)_function\(int\)$)"));
// Slots that read their control and ignore the int they are given: the
// first call applies what the control says, later ones change nothing.
const QRegularExpression controlSlots(QStringLiteral(R"(^(makeCircle|sliderTicks_function|sliderTicks_2_function)\(int\)$)"));

// Arguments for every parameter of `method`, the int ones pointing at
// `number`; false when a parameter type has no test value here.
bool arguments(const QMetaMethod &method, int &number, QColor &colour, bool &flag,
               std::array<QGenericArgument, 10> &args)
{
    for (int i = 0; i < method.parameterCount(); ++i) {
        switch (method.parameterType(i)) {
        case QMetaType::Int:
            args[size_t(i)] = Q_ARG(int, number);
            break;
        case QMetaType::QColor:
            args[size_t(i)] = Q_ARG(QColor, colour);
            break;
        case QMetaType::Bool:
            args[size_t(i)] = Q_ARG(bool, flag);
            break;
        default:
            return false;
        }
    }
    return true;
}

struct Shown
{
    QImage picture;
    QStringList widgets;
};

} // namespace

class TestNumbersByName : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    Shown shown()
    {
        QCoreApplication::sendPostedEvents();
        // The window's own place is the desktop's business: only what it
        // shows is compared.
        return {game->grab().toImage(), looksnapshot::lines(game->centralWidget())};
    }

private slots:
    void initTestCase()
    {
        open();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        QTRY_VERIFY_WITH_TIMEOUT(game->startUpWorkDone(), 20000);
        // The window at rest, so that two grabs differ only by what a call
        // changed: the on-screen demo stopped, the animated pictures paused.
        game->hideDemo();
        for (QLabel *label : game->findChildren<QLabel *>()) {
            if (QMovie *movie = label->movie())
                movie->setPaused(true);
        }
    }
    void cleanupTestCase()
    {
        game.reset();
    }

    void outsideNumbersChangeNothing_data();
    void outsideNumbersChangeNothing();
};

void TestNumbersByName::outsideNumbersChangeNothing_data()
{
    QTest::addColumn<QByteArray>("signature");
    const QMetaObject *mo = &zorimel::staticMetaObject;
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod method = mo->method(i);
        // Slots of any access and signals alike: a call by name reaches them
        // all.
        if (method.parameterTypes().contains("int"))
            QTest::newRow(method.methodSignature().constData()) << method.methodSignature();
    }
}

void TestNumbersByName::outsideNumbersChangeNothing()
{
    QFETCH(QByteArray, signature);
    const QMetaMethod method = game->metaObject()->method(game->metaObject()->indexOfMethod(signature));
    const bool isValue = valueSlots.match(QLatin1String(signature)).hasMatch();
    int number = 0;
    QColor colour(255, 0, 0);
    bool flag = false;
    std::array<QGenericArgument, 10> args{};
    QVERIFY2(arguments(method, number, colour, flag, args), "a parameter type without a test value");
    const auto invoke = [&] {
        return method.invoke(game.get(), Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                             args[6], args[7], args[8], args[9]);
    };
    if (controlSlots.match(QLatin1String(signature)).hasMatch())
        QVERIFY(invoke());
    const Shown before = isValue ? Shown() : shown();

    for (int outside : outsideNumbers) {
        number = outside;
        QVERIFY(invoke());
        QCoreApplication::processEvents();
        QVERIFY2(game->isVisible(), qPrintable(QString::number(outside)));
        if (isValue)
            continue;
        const Shown after = shown();
        looksnapshot::compare(after.widgets, before.widgets);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(after.picture == before.picture, qPrintable(QString::number(outside)));
    }
}

BRILLORN_TEST_MAIN(TestNumbersByName)
#include "tst_numbersbyname.moc"
