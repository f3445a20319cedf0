// The forms' pictures are decoded when their label is first painted: a
// label on screen shows exactly its file's picture, a label that was given
// something else to show first keeps it, and a closed panel or one waiting
// outside the window costs no decoding.
#include "formpictures.h"
#include "testsupport.h"
#include "zorimel.h"

#include "openingwindow.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>

namespace {

const QString picture = QStringLiteral(":/new/prefix1/colorPicker.png");

enum class Given { Nothing, Text, Picture, Movie };

} // namespace

Q_DECLARE_METATYPE(Given)

class TestFormPictures : public QObject
{
    Q_OBJECT

private slots:
    void openedWindowShowsItsPictures()
    {
        zorimel game;
        QList<QLabel *> waiting;
        for (QLabel *label : game.findChildren<QLabel *>()) {
            if (!formpictures::pending(label).isEmpty())
                waiting << label;
        }
        // Built: the pictures wait, none is decoded yet (the instructor's
        // picture is the window's own, set at start).
        QVERIFY(waiting.size() > 150);
        for (QLabel *label : qAsConst(waiting)) {
            if (label->objectName() != QLatin1String("piclabel1"))
                QVERIFY2(label->pixmap(Qt::ReturnByValue).isNull(), qPrintable(label->objectName()));
        }

        QTest::mouseClick(game.menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        // (The toolkit's first paint of a slider's ticks varies.)
        game.grab();
        const QImage shot = game.grab().toImage();
        int onScreen = 0;
        int outside = 0;
        for (QLabel *label : qAsConst(waiting)) {
            if (!label->isVisible())
                continue;
            const QRect area(label->mapTo(&game, QPoint(0, 0)), label->size());
            if (!game.rect().intersects(area)) {
                ++outside;
                QVERIFY2(!formpictures::pending(label).isEmpty(), qPrintable(label->objectName()));
                continue;
            }
            ++onScreen;
            QVERIFY2(formpictures::pending(label).isEmpty(), qPrintable(label->objectName()));
        }
        QVERIFY(onScreen > 0);
        QVERIFY(outside > 0);
        // The pictures on closed panels still wait.
        QVERIFY(std::any_of(waiting.cbegin(), waiting.cend(),
                            [](const QLabel *l) { return !l->isVisible() && !formpictures::pending(l).isEmpty(); }));
        // A window whose pictures were all decoded at once looks the same.
        for (QLabel *label : qAsConst(waiting))
            formpictures::decodeNow(label);
        game.grab();
        QCOMPARE(game.grab().toImage(), shot);
    }

    void firstShow_data()
    {
        QTest::addColumn<Given>("given");
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing: the form picture") << Given::Nothing << picture;
        QTest::newRow("a text stays") << Given::Text << picture;
        QTest::newRow("a picture stays") << Given::Picture << picture;
        QTest::newRow("a movie stays") << Given::Movie << picture;
        QTest::newRow("a missing file shows nothing") << Given::Nothing << QStringLiteral(":/new/prefix1/none.png");
    }
    void firstShow()
    {
        QFETCH(Given, given);
        QFETCH(QString, file);
        QWidget window;
        auto *label = new QLabel(&window);
        formpictures::setWhenShown(label, file);
        const QPixmap own(QStringLiteral(":/new/prefix1/arrow2.png"));
        QMovie movie(QStringLiteral(":/new/prefix1/swirl1.gif"));
        switch (given) {
        case Given::Nothing:
            break;
        case Given::Text:
            label->setText(QStringLiteral("own"));
            break;
        case Given::Picture:
            label->setPixmap(own);
            break;
        case Given::Movie:
            label->setMovie(&movie);
            break;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(formpictures::pending(label).isEmpty(), 30000);
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        switch (given) {
        case Given::Nothing:
            QCOMPARE(shown, QPixmap(file).toImage());
            break;
        case Given::Text:
            QVERIFY(shown.isNull());
            QCOMPARE(label->text(), QStringLiteral("own"));
            break;
        case Given::Picture:
            QCOMPARE(shown, own.toImage());
            break;
        case Given::Movie:
            QCOMPARE(label->movie(), &movie);
            break;
        }
        // Later paints change nothing.
        label->clear();
        label->repaint();
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    }
};

BRILLORN_TEST_MAIN(TestFormPictures)
#include "tst_formpictures.moc"
