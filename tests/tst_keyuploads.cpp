// What the end-of-key animation keeps of an uploaded GIF once it is no
// longer played. The key-located effects panel's "Clear" forgets the upload:
// once the options frame has closed, no movie plays it, and nothing of it
// is held (its animation gone, none of its frames kept) within a second. A
// supplied animation chosen after it takes the keys over: the "Uploaded
// Image" preview still shows the upload, at its own small size, but
// nothing of it is held at the keys' size.
#include "testsupport.h"
#include "keyboardwatch.h"

#include "animationtesting.h"
#include "formtesting.h"
#include "explosionwaves.h"
#include "frames.h"
#include "gifbytes.h"
#include "optionsframe.h"

#include <QLabel>
#include <QMovie>
#include <QRadioButton>

namespace {

// The upload: 8 frames of 192 x 120, 50 ms each. The keys show it 96 x 60
// (fitted to a pulse) or at its own size, the preview 54 wide.
constexpr int uploadFrames = 8;
const QSize uploadSize(192, 120);
const QSize previewSize(54, 34);

QByteArray uploadedGif()
{
    return gifbytes::ordinary(uploadSize, uploadFrames, 5);
}

qint64 framesBytes(const QSize &size)
{
    return qint64(size.width()) * size.height() * 4 * uploadFrames;
}

// Within a second, once no movie plays it.
const int lettingGoMs = int(1000 * testsupport::slowdown);

} // namespace

class TestKeyUploads : public QObject, keyboardwatch::Game
{
    Q_OBJECT

    animationtesting::Folder folder;
    qint64 keptBefore = 0;

    void openPanel()
    {
        click(QStringLiteral("options"));
        click(QStringLiteral("menuBrillornKeyboard"));
    }
    // The options frame closed, and the key movies given their file again
    // (what the closing runs a moment later).
    bool closeOptions()
    {
        click(QStringLiteral("closeX"));
        return steptesting::probeAt(optionsframe::finishedMovieReloadMs);
    }
    // The GIF uploaded in the open panel, read and checked off the window's
    // thread: the keys and the preview play it, the preview's frames made.
    bool upload()
    {
        windowtesting::FileAnswers answers;
        answers.click(game.get(), QStringLiteral("openImageFinished"),
                      folder.file(QStringLiteral("uploaded.gif"), uploadedGif()));
        return QTest::qWaitFor([this] { return widget<QRadioButton>(QStringLiteral("useUploaded"))->isChecked(); },
                               animationtesting::hangMs)
               && frames::liveAnimations() == 1
               && QTest::qWaitFor([this] { return frames::counts().keptBytes > keptBefore; },
                                  animationtesting::hangMs);
    }
    // A game in which the keys of "a" and "b" explode, each to its
    // explosion's end, then stopped; the movie of "b", which it returns, has
    // made and shown frames at the keys' size. (Fire Ball, once chosen,
    // plays on the movie of "a" at once.)
    QMovie *explodeTwoKeys()
    {
        startGame(QStringLiteral("pbForwardVarious"));
        QMovie *onKey = nullptr;
        for (const QChar c : {QLatin1Char('a'), QLatin1Char('b')}) {
            const int key = charmodel::keyNumber(charmodel::indexOf(c));
            const QString pulse = QStringLiteral("pulsate%1").arg(key);
            type(c);
            onKey = pulseMovie(key);
            if (!keyAway(key) || !onKey
                || !steptesting::settlesBy(explosionwaves::explosionMs, [this, pulse] { return !shown(pulse); }))
                return nullptr;
        }
        click(QStringLiteral("stop"));
        return onKey;
    }

private slots:
    void init()
    {
        keptBefore = frames::counts().keptBytes;
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::counts().keptBytes, keptBefore);
    }

    void clearLetsGoOfTheUpload_data();
    void clearLetsGoOfTheUpload();
    void suppliedAnimationTakesTheKeysOver_data();
    void suppliedAnimationTakesTheKeysOver();
};

void TestKeyUploads::clearLetsGoOfTheUpload_data()
{
    QTest::addColumn<bool>("normalSize"); // "Normal Size" clicked: all at the upload's own size
    QTest::addColumn<bool>("played");     // a key exploded with it, the panel opened again
    QTest::addColumn<bool>("none");       // "None" clicked before "Clear": no reload on closing

    QTest::newRow("shrunk to fit") << false << false << false;
    QTest::newRow("normal size") << true << false << false;
    QTest::newRow("after a game") << false << true << false;
    QTest::newRow("normal size, after a game") << true << true << false;
    QTest::newRow("no animation chosen") << false << false << true;
    QTest::newRow("no animation chosen, after a game") << false << true << true;
}

// Nothing of the upload stays once "Clear" has forgotten it and the options
// frame has closed, whatever played it: its animation is let go of at
// once, and its frames are freed within a second.
void TestKeyUploads::clearLetsGoOfTheUpload()
{
    QFETCH(bool, normalSize);
    QFETCH(bool, played);
    QFETCH(bool, none);

    openPanel();
    QVERIFY(upload());
    if (normalSize)
        click(QStringLiteral("normalSizeBK"));
    QMovie *keyMovie = nullptr;
    if (played) {
        QVERIFY(closeOptions());
        keyMovie = explodeTwoKeys();
        QVERIFY(keyMovie && qobject_cast<frames::Feed *>(keyMovie->device()));
        openPanel();
    }
    if (none)
        click(QStringLiteral("finishedNone"));
    click(QStringLiteral("clearBrillornKeyboardImage"));
    QVERIFY(!widget<QLabel>(QStringLiteral("tnCurrentImage"))->movie());
    QVERIFY(closeOptions());

    QCOMPARE(frames::liveAnimations(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(frames::counts().keptBytes, keptBefore, lettingGoMs);
    // Nor does the key's movie keep the frame it showed last.
    if (keyMovie) {
        QVERIFY2(keyMovie->currentImage().size() != (normalSize ? uploadSize : QSize(96, 60)),
                 "the key's movie still shows the upload's last frame");
    }

    // The panel goes on without a word: its size and speed radios, which
    // start the previews that have nothing left to play, "Use Uploaded"
    // (the blank animation) and a supplied animation, which the keys play.
    formtesting::WarningWatch messages({QString()}); // every message
    openPanel();
    for (const char *control : {"normalSizeBK", "setToFitBK", "speed2", "useUploaded", "normalSizeBK", "butterfly"})
        click(QLatin1String(control));
    QVERIFY(closeOptions());
    QVERIFY(explodeTwoKeys());
    messages.stop();
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.messages().join(QLatin1Char('\n'))));
}

void TestKeyUploads::suppliedAnimationTakesTheKeysOver_data()
{
    QTest::addColumn<QString>("supplied"); // the radio clicked after the upload
    QTest::addColumn<bool>("normalSize");  // "Normal Size" clicked: all at the upload's own size

    for (const char *radio : {"butterfly", "explosion"}) {
        QTest::addRow("%s, shrunk to fit", radio) << QString::fromLatin1(radio) << false;
        QTest::addRow("%s, normal size", radio) << QString::fromLatin1(radio) << true;
    }
}

// A key explodes with the upload; then a supplied animation is chosen and
// the options frame closed. The keys hold nothing of the upload, neither
// its animation's frames at their size nor the frame their movie showed
// last, until a key next explodes; the preview, which still shows the
// upload, holds its frames at its own sizes only.
void TestKeyUploads::suppliedAnimationTakesTheKeysOver()
{
    QFETCH(QString, supplied);
    QFETCH(bool, normalSize);

    openPanel();
    QVERIFY(upload());
    if (normalSize)
        click(QStringLiteral("normalSizeBK"));
    const QSize onKeys = normalSize ? uploadSize : QSize(96, 60);
    QVERIFY(closeOptions());
    QMovie *keyMovie = explodeTwoKeys();
    QVERIFY(keyMovie && qobject_cast<frames::Feed *>(keyMovie->device()));
    QCOMPARE(keyMovie->currentImage().size(), onKeys);
    openPanel();
    click(supplied);
    QVERIFY(closeOptions());

    // The preview keeps the upload.
    QMovie *preview = widget<QLabel>(QStringLiteral("tnCurrentImage"))->movie();
    QVERIFY(preview);
    const auto *feed = qobject_cast<frames::Feed *>(preview->device());
    QVERIFY(feed && feed->hasBytes());
    QCOMPARE(frames::liveAnimations(), 1);

    // Neither of the supplied animations is as large as the upload on a key.
    QVERIFY2(keyMovie->currentImage().size() != onKeys,
             "the key's movie still shows the upload's last frame");
    // The preview's frames at most, fitted and, at normal size, at their own.
    const qint64 previewBytes = framesBytes(previewSize) + (normalSize ? framesBytes(uploadSize) : 0);
    QTRY_VERIFY_WITH_TIMEOUT(frames::counts().keptBytes - keptBefore <= previewBytes, lettingGoMs);

    // A game plays the supplied animation on the keys.
    QCOMPARE(explodeTwoKeys(), keyMovie);
    QVERIFY(!keyMovie->fileName().isEmpty());
}

BRILLORN_TEST_MAIN(TestKeyUploads)
#include "tst_keyuploads.moc"
