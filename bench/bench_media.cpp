// Costs of the option media: a change of the unshifted font (every label of
// the case and the samples restyled), and a key pressed while the Keys and
// Keypress targets show animations on the keys.
#include "zorimel.h"

#include "benchmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontComboBox>
#include <QTest>

namespace {

void fontChange(benchmark::State &state)
{
    zorimel window;
    window.show();
    QCoreApplication::processEvents();
    auto *box = window.findChild<QFontComboBox *>(QStringLiteral("fontComboBoxLowercase"));
    const int first = box->findText(QStringLiteral("DejaVu Serif"));
    const int second = box->findText(QStringLiteral("DejaVu Sans"));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        box->setCurrentIndex(flip ? first : second);
        QCoreApplication::processEvents();
    }
}

void keyPressWithPictures(benchmark::State &state)
{
    zorimel window;
    window.show();
    window.findChild<QAbstractButton *>(QStringLiteral("radioRain"))->click();
    window.findChild<QAbstractButton *>(QStringLiteral("radioKeypress"))->click();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyPress(&window, Qt::Key_A);
        QCoreApplication::processEvents();
        QTest::keyRelease(&window, Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(fontChange)->Unit(benchmark::kMillisecond);
BENCHMARK(keyPressWithPictures)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
