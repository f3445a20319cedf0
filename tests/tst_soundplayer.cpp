// The sound player on this desktop: whether or not a sound can reach an
// output, playing keystroke after keystroke says nothing, and effects are
// made only where they can play, one per file.
#include "testsupport.h"

#include "soundplayer.h"

#include <QSoundEffect>
#include <QStringList>
#include <QtTest>

namespace {

QStringList heard;
QtMessageHandler before = nullptr;

void listen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    heard << message;
    before(type, context, message);
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void keystrokesSayNothing()
    {
        heard.clear();
        before = qInstallMessageHandler(listen);
        {
            SoundPlayer player;
            const bool output = player.hasOutput();
            for (int i = 0; i < 20; ++i) {
                player.play(QStringLiteral(":/new/prefix1/typewriter.wav"));
                player.play(QStringLiteral(":/new/prefix1/chime1.wav"));
                QCoreApplication::processEvents();
            }
            player.play(SoundPlayer::silenceFile());
            player.play(QString());
            const int effects = player.findChildren<QSoundEffect *>().size();
            qInstallMessageHandler(before);
            QVERIFY2(heard.isEmpty(), qPrintable(heard.join(QLatin1Char('\n'))));
            QCOMPARE(effects, output ? 2 : 0);
        }
    }
};

BRILLORN_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
