// What the game window looks like on any desktop: captions that fit whatever
// font DPI the desktop asks for (CTest runs this case at the offscreen
// platform's 100 dpi and with QT_FONT_DPI at 120), check boxes and radios that
// draw their indicator on a transparent background, spin boxes with their
// frame and arrows, readable captions in the secondary windows, readable and
// titled file dialogs, and the difficulty caption that "Show" brings back.
#include "testsupport.h"
#include "zorimel.h"

#include "appsetup.h"
#include "filechooser.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>

namespace {

// The room a caption has: a label's contents, or a check box's or radio
// button's text area beside its indicator.
int captionRoom(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton *>(w);
        return button->style()
            ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button)
            .width();
    }
    auto *label = qobject_cast<QLabel *>(w);
    return label->contentsRect().width() - 2 * qMax(0, label->margin());
}

QString caption(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return qobject_cast<QLabel *>(w)->text();
}

// Relative luminance contrast of two colours (1 to 21).
double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The strongest contrast between any pixel of `image` and its most common
// colour (the background a caption is written on).
double strongestContrast(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(QColor(it.key()), QColor(background)));
    return best;
}

// Pixels of `rect` that differ clearly between two pictures.
int clearlyDifferent(const QImage &a, const QImage &b, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            n += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 90;
        }
    }
    return n;
}

// What `widget` draws of itself in `rect` (its own coordinates) over a
// backdrop of a colour no control uses: where the backdrop stays, the widget
// lets whatever lies under it show through.
const QRgb backdrop = qRgb(255, 0, 255);
QImage onBackdrop(QWidget *widget, const QRect &rect)
{
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(backdrop);
    widget->render(&image, QPoint(), QRegion(rect), QWidget::RenderFlags());
    return image;
}

// The captions of a secondary window on its current page: visible labels with
// text, and text views without pictures.
QList<QWidget *> captionsOf(QWidget *window)
{
    QList<QWidget *> captions;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().trimmed().isEmpty() && !label->text().contains(QLatin1String("<img")))
            captions << label;
    }
    for (QTextEdit *view : window->findChildren<QTextEdit *>()) {
        if (view->isVisible() && !view->toHtml().contains(QLatin1String("<img")))
            captions << view->viewport();
    }
    return captions;
}

} // namespace

class TestWindowLook : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    // Whatever font DPI the desktop asks for, the window is laid out at 96
    // and these captions keep to their widgets.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {
                 "checkBox",            // "Keypress overrides highlight"
                 "normalSize",          // "Normal Size"
                 "normalSizeBK",        // "Normal Size"
                 "labelBackSpace",      // "Backspace"
                 "label_368",           // "Swap Gradients"
                 "backgroundWallpaper", // "Background"
                 "backgroundGamePlay",  // "Background"
                 "label_259",           // "Gradient 4 does not work with Alpha Channel"
                 "label_290",           // "Color Picker box must be open to paint"
                 "label_300",           // "Change font families of the keyboard and ABC bar"
                 "label_84",            // "Non-Vitals"
                 "russian2",            // "Lowercase"
                 "english",             // "Uppercase"
             })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void captionsFit()
    {
        QFETCH(QString, name);
        QWidget *w = widget(name);
        w->ensurePolished();
        // Up to the last glyph's ink: its trailing bearing may stand outside.
        const QFontMetrics metrics = w->fontMetrics();
        int width = 0;
        for (const QString &line : caption(w).split(QLatin1Char('\n'))) {
            if (!line.isEmpty())
                width = qMax(width, metrics.horizontalAdvance(line) - qMax(0, metrics.rightBearing(line.back())));
        }
        // Hinted glyphs may round the sum by a pixel.
        QVERIFY2(width <= captionRoom(w) + 1,
                 qPrintable(QStringLiteral("%1 px of text in %2 px").arg(width).arg(captionRoom(w))));
        // The laid-out DPI, whatever the desktop asked for.
        QCOMPARE(w->logicalDpiY(), appsetup::layoutDpi);
    }

    // An unchecked check box and radio button of the shadows panel draw their
    // box and circle on the panel's white: the indicator's place differs with
    // and without the button.
    void indicatorsDraw_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("check box Odd") << "shadowKeys";
        QTest::newRow("radio top left") << "topLeft";
    }
    void indicatorsDraw()
    {
        QFETCH(QString, name);
        click("options");
        click("menuShadows");
        auto *button = widget<QAbstractButton>(name);
        QVERIFY(!button->isChecked());
        QWidget *panel = button->parentWidget();
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton *>(button);
        const QRect indicator =
            button->style()
                ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button)
                .translated(button->pos());
        QVERIFY(!indicator.isEmpty());
        const QImage with = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        button->hide();
        const QImage without = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        button->show();
        // At least half the indicator's outline.
        QVERIFY2(clearlyDifferent(with, without, indicator) >= indicator.width() * 2,
                 qPrintable(QString::number(clearlyDifferent(with, without, indicator))));
    }

    // Every radio button and check box of the game window fills its
    // indicator as a button with no sheet does: a transparent background
    // that its own sheet or its panel's gives it would leave a grey disc or
    // a hollow box without the white centre. Its own text colour still marks
    // the checked radio, and a panel's own colour may fill it.
    void indicatorsAreTheToolkits()
    {
        QStringList unlike;
        int buttons = 0;
        for (QAbstractButton *button : game->findChildren<QAbstractButton *>()) {
            const bool radio = qobject_cast<QRadioButton *>(button);
            if (!radio && !qobject_cast<QCheckBox *>(button))
                continue;
            ++buttons;
            std::unique_ptr<QAbstractButton> plain;
            if (radio)
                plain = std::make_unique<QRadioButton>(game->centralWidget());
            else
                plain = std::make_unique<QCheckBox>(game->centralWidget());
            plain->setAutoExclusive(false);
            plain->setGeometry(button->geometry());
            plain->setChecked(button->isChecked());
            plain->setEnabled(button->isEnabled());
            button->ensurePolished();
            // Its own text colour, and the colour of a panel that fills it.
            QPalette palette = plain->palette();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Button, QPalette::Window}) {
                    const QColor colour = button->palette().color(group, role);
                    if (colour.alpha() == 255)
                        palette.setColor(group, role, colour);
                }
            }
            plain->setPalette(palette);
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect indicator = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
            // Inside the rings or the sunken edge, where nothing blends with
            // what lies under the button.
            const QRect centre = indicator.adjusted(4, 4, -4, -4);
            if (onBackdrop(button, centre) != onBackdrop(plain.get(), centre))
                unlike << button->objectName();
        }
        QVERIFY2(buttons > 150, qPrintable(QString::number(buttons)));
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(QLatin1Char(' '))));
    }

    // Every border-width spin box has the frame, field and arrow buttons of
    // the keys page's: the same pixels at its left edge (frame and number)
    // and its right edge (the arrows), whichever panel holds it.
    void spinBoxesHaveFrameAndArrows_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"spinBox2", "spinBox3", "spinBox4", "spinBox5", "spinBox8"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void spinBoxesHaveFrameAndArrows()
    {
        QFETCH(QString, name);
        auto *keys = widget<QSpinBox>(QStringLiteral("spinBox1"));
        auto *box = widget<QSpinBox>(name);
        QCOMPARE(box->isEnabled(), keys->isEnabled());
        QCOMPARE(box->value(), keys->value());
        QCOMPARE(box->height(), keys->height());
        const int edge = 20;
        const QImage ours = onBackdrop(box, box->rect());
        const QImage theirs = onBackdrop(keys, keys->rect());
        QCOMPARE(ours.copy(0, 0, edge, ours.height()), theirs.copy(0, 0, edge, theirs.height()));
        QCOMPARE(ours.copy(ours.width() - edge, 0, edge, ours.height()),
                 theirs.copy(theirs.width() - edge, 0, edge, theirs.height()));
    }

    // On the wallpaper page, the border-width spin box's up arrow counts up
    // as the keys page's does.
    void wallpaperSpinBoxCountsUp()
    {
        click("options");
        widget<QTabWidget>("tabWidget")->setCurrentIndex(5);
        click("menuColorMadness");
        auto *box = widget<QSpinBox>("spinBox5");
        QVERIFY(box->isVisible());
        QCOMPARE(box->value(), 0);
        // The middle of the upper arrow button.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 8, box->height() / 4));
        QCOMPARE(box->value(), 1);
    }

    // Every caption of the menu, help (each page), self-explore, links and
    // about windows reads at 4.5 : 1 or better against what lies under it.
    // The windows are children of the game window, whose window-wide label
    // rule (white text) reaches any label that names no colour of its own.
    void secondaryWindowCaptionsRead_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("menu") << "openingWindow";
        QTest::newRow("help") << "instructions";
        QTest::newRow("self-explore") << "selfExplore";
        QTest::newRow("links") << "exploreWorld";
        QTest::newRow("about") << "aboutWindow";
    }
    void secondaryWindowCaptionsRead()
    {
        QFETCH(QString, windowClass);
        QMainWindow *shown = nullptr;
        for (QMainWindow *w : game->findChildren<QMainWindow *>()) {
            if (QLatin1String(w->metaObject()->className()) == windowClass)
                shown = w;
        }
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        auto *tabs = shown->findChild<QTabWidget *>();
        QStringList unreadable;
        int captions = 0;
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs)
                tabs->setCurrentIndex(page);
            for (QWidget *caption : captionsOf(shown)) {
                ++captions;
                const QRect area(caption->mapTo(shown, caption->contentsRect().topLeft()), caption->contentsRect().size());
                const double seen = strongestContrast(shown->grab(area).toImage());
                const QWidget *named = qobject_cast<QLabel *>(caption) ? caption : caption->parentWidget();
                if (seen < 4.5)
                    unreadable << QStringLiteral("%1 %2:1").arg(named->objectName()).arg(seen, 0, 'f', 2);
            }
        }
        shown->hide();
        QVERIFY(captions > 0);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1String(", "))));
    }

    // The file dialog of a theme button has a title and the toolkit's own
    // look: its captions stand out from its background (the game window's
    // label rule, white text on grey, does not reach it).
    void fileDialogIsTitledAndReadable_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("Save Keyboard") << "saveKeyboard" << "Save Keyboard";
        QTest::newRow("Open Paint") << "openPaint" << "Open Paint Theme";
    }
    void fileDialogIsTitledAndReadable()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QString seenTitle;
        QStringList unreadable;
        int captions = 0;
        const filechooser::Chooser previous = filechooser::setChooser([&](const filechooser::Request &request) {
            const std::unique_ptr<QFileDialog> dialog = filechooser::makeDialog(request);
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            dialog->setWindowModality(Qt::NonModal);
            dialog->show();
            seenTitle = dialog->windowTitle();
            for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
                if (!label || !label->isVisible())
                    continue;
                ++captions;
                const QImage picture = dialog->grab(QRect(label->mapTo(dialog.get(), QPoint()), label->size())).toImage();
                if (strongestContrast(picture) < 4.5)
                    unreadable << QLatin1String(name);
            }
            return QStringList();
        });
        widget<QAbstractButton>(button)->click();
        filechooser::setChooser(previous);
        QCOMPARE(seenTitle, title);
        QCOMPARE(captions, 3);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char(' '))));
    }

    // "Hide" then "Show" brings back the caption of the difficulty in use
    // only, no step box lit by the stopped demo, and the framed boxes of the
    // play-time switch and the keypress mode go and come with their radios.
    void showBringsBackTheDifficultyInUse_data()
    {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("soft") << "soft" << "displaySoft" << "displayStrict";
        QTest::newRow("strict") << "strict" << "displayStrict" << "displaySoft";
    }
    void showBringsBackTheDifficultyInUse()
    {
        QFETCH(QString, difficulty);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        click(difficulty);
        // As the demo leaves the third step box when it stops at 10.5 s.
        widget("demo3")->setStyleSheet(QStringLiteral("background-color: lightsteelblue;  border: 1px solid black;"));
        click("hideNonVitals");
        for (const char *frame : {"frame_7", "frame_37"})
            QVERIFY2(widget(frame)->isHidden(), frame);
        click("hideNonVitals");
        QVERIFY(widget(shown)->isVisible());
        QVERIFY(widget(hidden)->isHidden());
        QVERIFY(!widget("demo3")->styleSheet().contains(QLatin1String("lightsteelblue")));
        for (const char *frame : {"frame_7", "frame_37"})
            QVERIFY2(widget(frame)->isVisible(), frame);
        // The pictures panel's X-ray view ends the same way.
        click("options");
        click("menuPhotos");
        click("xRayVision");
        click("xRayVision");
        QVERIFY(widget(shown)->isVisible());
        QVERIFY(widget(hidden)->isHidden());
    }
};

BRILLORN_TEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
