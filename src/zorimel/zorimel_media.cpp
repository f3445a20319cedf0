// The media of the options: the connections of the font boxes, the key
// pictures panel, the wallpaper picture and the sounds, and what they share:
// the file dialog with its checks, the panels' short messages and the
// reading of a picture's size.
#include "zorimel_media.h"

#include "filechooser.h"
#include "mediacheck.h"

#include <QFile>
#include <QImageReader>

namespace media {

const TargetWidgets targets[targetCount] = {
    {&Ui::zorimel::displayKeys, &Ui::zorimel::radioLineKeys, &Ui::zorimel::radioLineKeys_2,
     &Ui::zorimel::radioKeys, &Ui::zorimel::openImageKeys, &Ui::zorimel::clearKeysImage},
    {&Ui::zorimel::displayKeypress, &Ui::zorimel::radioLineKeypress, &Ui::zorimel::radioLineKeypress_2,
     &Ui::zorimel::radioKeypress, &Ui::zorimel::openImageKeypress, &Ui::zorimel::clearKeypressImage},
    {&Ui::zorimel::displayHighlight, &Ui::zorimel::radioLineHighlight, &Ui::zorimel::radioLineHighlight_2,
     &Ui::zorimel::radioHighlight, &Ui::zorimel::openImageHighlight, &Ui::zorimel::clearHighlightImage},
    {&Ui::zorimel::displayMouseover, &Ui::zorimel::radioLineMouseover, &Ui::zorimel::radioLineMouseover_2,
     &Ui::zorimel::radioMouseover, &Ui::zorimel::openImageMouseover, &Ui::zorimel::clearMouseoverImage},
};

const Preset presets[presetCount] = {
    {&Ui::zorimel::radioSwirl, &Ui::zorimel::tnSwirl1, ":/new/prefix1/swirl1.gif", 54, 54},
    {&Ui::zorimel::radioKittyWalk, &Ui::zorimel::tnKittyWalk, ":/new/prefix1/kittyWalk.gif", -1, -1},
    {&Ui::zorimel::radioPulsingLight, &Ui::zorimel::tnPulsingLight, ":/new/prefix1/pulsingLightSmall.gif", -1, -1},
    {&Ui::zorimel::radioSnow, &Ui::zorimel::tnSnow, ":/new/prefix1/snowSmall.gif", -1, -1},
    {&Ui::zorimel::radioRain, &Ui::zorimel::tnRain, ":/new/prefix1/rain.gif", -1, -1},
    {&Ui::zorimel::radioSheep, &Ui::zorimel::tnSheep, ":/new/prefix1/bouncingSheepSmall.gif", 34, 54},
    {&Ui::zorimel::radioMarbleTransparent, &Ui::zorimel::tnMarbleTransparent,
     ":/new/prefix1/marbleTransparentSmall.gif", -1, -1},
    {&Ui::zorimel::radioSnowFall, &Ui::zorimel::tnSnowFall, ":/new/prefix1/snowfall.gif", 54, 54},
};

const QString &blankPicture()
{
    static const QString file = QStringLiteral(":/new/prefix1/blank.gif");
    return file;
}

const QString &pictureFilter()
{
    static const QString filter = QStringLiteral("Images(*bmp *.gif *.jpg *.png)");
    return filter;
}

namespace {

// A GIF's reader decodes each frame on the whole canvas, which its header
// may declare far larger than the frames.
QSize decodedSize(QImageReader &reader, const QString &file)
{
    QFile head(file);
    const QSize canvas = head.open(QIODevice::ReadOnly) ? mediacheck::gifCanvas(head.read(10)) : QSize();
    return canvas.isValid() ? reader.size().expandedTo(canvas) : reader.size();
}

// The part of a picture's first frame that is decoded to tell whether it
// decodes at all: its first row. The JPEG reader stops after the rows asked
// for (it fills data missing or damaged further on with grey, whatever size
// it decodes at); the other readers decode the frame whole and keep the row.
QRect firstRow(const QSize &size)
{
    return QRect(0, 0, size.width(), 1);
}

} // namespace

QSize headerSize(const QString &file)
{
    QImageReader reader(file);
    return reader.canRead() ? decodedSize(reader, file) : QSize();
}

mediacheck::Verdict pictureVerdict(const QString &file, int fitWidth)
{
    using mediacheck::Verdict;
    QImageReader reader(file);
    if (!reader.canRead())
        return Verdict::WrongKind;
    const QSize decoded = decodedSize(reader, file);
    const bool animated = reader.supportsAnimation() && reader.imageCount() > 1;
    // Only the JPEG reader decodes less for a smaller size; PNG's says it
    // scales too, but decodes the picture whole first.
    const bool scaledReader = reader.format() == "jpeg";
    const Verdict verdict = mediacheck::shownSize(decoded, fitWidth, animated, scaledReader);
    if (verdict != Verdict::Usable)
        return verdict;
    if (const Verdict blocks = mediacheck::contentsOf(file); blocks != Verdict::Usable)
        return blocks;
    reader.setClipRect(firstRow(reader.size()));
    return reader.read().isNull() ? Verdict::WrongKind : Verdict::Usable;
}

void dropFrame(QMovie &movie)
{
    movie.stop();
    // The 1 x 1 blank picture's frame takes the place of the last one, read
    // at its own size: a scaled size left from the last picture would have
    // it decoded that large.
    movie.setScaledSize(QSize());
    movie.setFileName(blankPicture());
    movie.jumpToFrame(0);
    movie.setFileName(QString());
}

} // namespace media

namespace {

// Where each panel shows its message: over the panel's note on files, or in
// a free corner.
struct MessagePlace
{
    const char *panel;
    QRect geometry;
};

const MessagePlace messagePlaces[] = {
    {"framePhotos", {398, 244, 210, 16}},
    {"framePhotosMain", {96, 2, 200, 16}},
    {"frameAudio", {288, 147, 136, 32}},
    {"frameFinishedImages", {308, 37, 160, 16}},
};

const char *const messageName = "mediaMessage";
const char *const messageSheet =
    "background-color: white; color: rgb(170, 0, 0); font: italic 8pt 'MS Shell Dlg 2';";

} // namespace

void zorimel::showMediaMessage(QWidget *panel, const QString &text)
{
    auto *message = panel->findChild<QLabel *>(QLatin1String(messageName), Qt::FindDirectChildrenOnly);
    if (!message) {
        if (text.isEmpty())
            return;
        message = new QLabel(panel);
        message->setObjectName(QLatin1String(messageName));
        message->setWordWrap(true);
        message->setStyleSheet(QLatin1String(messageSheet));
        for (const MessagePlace &place : messagePlaces) {
            if (panel->objectName() == QLatin1String(place.panel))
                message->setGeometry(place.geometry);
        }
    }
    message->setText(text);
    message->setVisible(!text.isEmpty());
    message->raise();
}

QString zorimel::chooseMediaFile(QWidget *panel, const QString &filter, bool isPicture, bool *refused,
                                 int fitWidth)
{
    *refused = false;
    const QString file = filechooser::openFile(this, QString(), QString(), filter);
    if (file.isEmpty())
        return file;
    using mediacheck::Verdict;
    Verdict verdict = isPicture ? mediacheck::access(file) : mediacheck::sound(file);
    // A picture is judged by its header first: one too large to show is
    // refused before anything decodes it.
    if (isPicture && verdict == Verdict::Usable)
        verdict = media::pictureVerdict(file, fitWidth);
    const QString message =
        mediacheck::refusal(verdict, isPicture ? mediacheck::Kind::Picture : mediacheck::Kind::Sound);
    showMediaMessage(panel, message);
    if (message.isEmpty())
        return file;
    *refused = true;
    return QString();
}

void zorimel::connectMedia()
{
    using Combo = QFontComboBox;
    connect(ui->fontComboBoxLowercase, QOverload<int>::of(&Combo::currentIndexChanged), this,
            &zorimel::newFontLowercase);
    connect(ui->fontComboBoxUppercase, QOverload<int>::of(&Combo::currentIndexChanged), this,
            &zorimel::newFontUppercase);

    for (int n = 1; n <= media::presetCount; ++n)
        connect(ui->*media::presets[n - 1].radio, &QRadioButton::clicked, this, [this, n] { movie(n); });
    loadGifs();
    connect(ui->radioNone, &QRadioButton::clicked, this, &zorimel::movieNone_function);
    for (int t = 0; t < media::targetCount; ++t) {
        const media::TargetWidgets &w = media::targets[t];
        connect(ui->*w.open, &QPushButton::clicked, this, [this, t] { openImage_Function(t); });
        connect(ui->*w.clear, &QPushButton::clicked, this, [this, t] { clearImage_function(t); });
        connect(ui->*w.radio, &QRadioButton::clicked, this, [this, t] { radioTarget_function(t); });
    }
    connect(ui->clearBrillornKeyboardImage, &QPushButton::clicked, this,
            &zorimel::clearBrillornKeyboardImage_function);
    connect(ui->normalGif, &QRadioButton::clicked, this, &zorimel::stfOff);
    connect(ui->expandGif, &QRadioButton::clicked, this, &zorimel::stfOn);
    connect(ui->setToFit, &QRadioButton::clicked, this, &zorimel::setToFit_function);
    connect(ui->normalSize, &QRadioButton::clicked, this, &zorimel::normalSize_function);

    connect(ui->openImageMain, &QPushButton::clicked, this, &zorimel::openImageMain_Function);
    connect(ui->clearMainImage, &QPushButton::clicked, this, &zorimel::clearMainImage_function);
    for (QRadioButton *radio : {ui->alignLeft, ui->alignCenter, ui->alignRight, ui->rightTop, ui->middleTop,
                                ui->leftTop, ui->rightBottom, ui->middleBottom, ui->leftBottom})
        connect(radio, &QRadioButton::clicked, this, &zorimel::mainAlign);
    connect(ui->repeatYes, &QRadioButton::clicked, this, &zorimel::mainRepeat);
    connect(ui->repeatNo, &QRadioButton::clicked, this, &zorimel::mainRepeat);
    connect(ui->stretchYes, &QRadioButton::clicked, this, &zorimel::mainStretchToFit);
    connect(ui->stretchNo, &QRadioButton::clicked, this, &zorimel::mainStretchToFit);

    for (QRadioButton *radio : {ui->audioTypewriter, ui->audioQuack, ui->audioBark, ui->audioMeow,
                                ui->audioExplosion, ui->audioPhoton, ui->audioPhoton2, ui->audioWhistle,
                                ui->audioBubble, ui->audioChime1, ui->audioMinigun, ui->audioNone,
                                ui->useUploadedAudio})
        connect(radio, &QRadioButton::clicked, this, &zorimel::audio);
    connect(ui->openAudio, &QPushButton::clicked, this, &zorimel::openAudio_Function);
    connect(ui->openAudioPulse, &QPushButton::clicked, this, &zorimel::openAudioPulse_Function);
}
