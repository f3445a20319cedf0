// A keystroke restyles its widgets in one batch: each widget gets its final
// style sheet once, when the key's handler ends. What the user sees after
// the keystroke must be what the same keystroke gives without batching.
#include "steptesting.h"
#include "looksnapshot.h"
#include "restyle.h"
#include "testsupport.h"
#include "typing.h"
#include "zorimel.h"

#include <QLineEdit>

class TestRestyleBatch : public QObject
{
    Q_OBJECT

    // Every widget's sheet and visibility after a strict forward game over
    // all characters got `keys` ('+' stands for the expected character).
    static QStringList looksAfter(bool batched, bool gold, bool crosshair, bool flash, const QString &keys)
    {
        RestyleBatch::setEnabled(batched);
        zorimel window;
        window.show();
        if (flash)
            windowtesting::click(&window, "keyFlash");
        typing::startStrictGame(&window, gold, crosshair);
        auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
        for (const QChar key : keys)
            typing::type(&window, key == QLatin1Char('+') ? expected->text().at(0) : key);
        if (flash && !steptesting::probeAt(400)) // the key's look comes back after its flash
            return {QStringLiteral("the flash never ended")};
        QCoreApplication::processEvents();
        RestyleBatch::setEnabled(true);
        return looksnapshot::lines(&window, looksnapshot::Parts::SheetsAndVisibility);
    }

private slots:
    void sameLooksAsWithoutBatching_data()
    {
        QTest::addColumn<bool>("gold");
        QTest::addColumn<bool>("crosshair");
        QTest::addColumn<bool>("flash");
        QTest::addColumn<QString>("keys");
        QTest::newRow("correct") << false << false << false << "+";
        QTest::newRow("wrong") << false << false << false << "A";
        QTest::newRow("gold, correct") << true << false << false << "+";
        QTest::newRow("gold, wrong on the expected key") << true << false << false << "A";
        QTest::newRow("gold, wrong elsewhere") << true << false << false << "q";
        QTest::newRow("crosshair, correct to another row") << false << true << false << "+";
        QTest::newRow("crosshair, along one row") << false << true << false << "++++";
        QTest::newRow("gold and crosshair, correct") << true << true << false << "+++";
        QTest::newRow("gold and crosshair, wrong") << true << true << false << "+Z";
        QTest::newRow("completed character again") << true << true << false << "++a";
        QTest::newRow("flash, gold and crosshair") << true << true << true << "++q";
    }
    void sameLooksAsWithoutBatching()
    {
        QFETCH(bool, gold);
        QFETCH(bool, crosshair);
        QFETCH(bool, flash);
        QFETCH(QString, keys);
        const QStringList unbatched = looksAfter(false, gold, crosshair, flash, keys);
        const QStringList batched = looksAfter(true, gold, crosshair, flash, keys);
        looksnapshot::compare(batched, unbatched);
    }

    // The batch sets each sheet once, the last one noted; a sheet set
    // directly after a widget's last restyle in the batch is kept.
    void lastSheetWins()
    {
        QWidget a;
        QWidget b;
        {
            const RestyleBatch outer;
            restyle(&a, QStringLiteral("color: red;"));
            {
                const RestyleBatch inner;
                restyle(&a, QStringLiteral("color: blue;"));
                restyle(&b, QStringLiteral("color: green;"));
            }
            QCOMPARE(a.styleSheet(), QString());
            b.setStyleSheet(QStringLiteral("color: black;"));
        }
        QCOMPARE(a.styleSheet(), QStringLiteral("color: blue;"));
        QCOMPARE(b.styleSheet(), QStringLiteral("color: black;"));
    }
};

BRILLORN_TEST_MAIN(TestRestyleBatch)
#include "tst_restylebatch.moc"
