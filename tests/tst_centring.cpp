#include "testsupport.h"
#include "centring.h"

class TestCentring : public QObject
{
    Q_OBJECT
private slots:
    void centredTopLeft_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        // A 1227 x 734 frame on a 1920 x 1040 work area.
        QTest::newRow("game window") << QRect(0, 0, 1227, 734) << QRect(0, 0, 1920, 1040) << QPoint(346, 153);
        // Odd sizes round down on both sides as the toolkit's centre does.
        QTest::newRow("odd sizes") << QRect(10, 10, 101, 51) << QRect(0, 0, 1001, 601) << QPoint(450, 275);
        // The frame's own position does not matter.
        QTest::newRow("moved frame") << QRect(-300, 900, 1227, 734) << QRect(0, 0, 1920, 1040) << QPoint(346, 153);
        // A work area that does not start at the origin (task bar on the left).
        QTest::newRow("offset area") << QRect(0, 0, 200, 100) << QRect(60, 0, 1860, 1080) << QPoint(890, 490);
        // Larger than the screen: overhangs on all sides, no clamping.
        QTest::newRow("larger than screen") << QRect(0, 0, 1400, 900) << QRect(0, 0, 1024, 768) << QPoint(-188, -66);
    }
    void centredTopLeft()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(::centredTopLeft(frame, available), expected);
    }

    void failingWarnings_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fails");
        QTest::newRow("bad connect") << "QObject::connect: No such slot zorimel::key95()" << true;
        QTest::newRow("bad sheet") << "Could not parse stylesheet of object QLabel(0x1)" << true;
        QTest::newRow("timer") << "QBasicTimer::start: QBasicTimer can only be used with threads started with QThread" << true;
        QTest::newRow("missing resource") << "Cannot open file ':/new/prefix1/nothing.png', because: No such file" << true;
        QTest::newRow("harmless") << "QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0" << false;
    }
    void failingWarnings()
    {
        QFETCH(QString, message);
        QFETCH(bool, fails);
        QCOMPARE(testsupport::isFatalWarning(message), fails);
    }
};

BRILLORN_TEST_MAIN(TestCentring)
#include "tst_centring.moc"
