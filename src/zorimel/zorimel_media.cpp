// The media of the options: the connections of the font boxes, the key
// pictures panel, the wallpaper picture and the sounds, and what they share:
// the file dialog with its checks, the panels' short messages and the
// reading of a picture's size.
#include "zorimel_media.h"

#include "filechooser.h"
#include "mediacheck.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <QRegularExpression>

#include <algorithm>

namespace {

// `name` with its middle left out: `kept` of its characters, the first half
// of them and the rest from its end, around an ellipsis.
QString middleCut(const QString &name, int kept)
{
    return name.left(kept / 2) + QChar(0x2026) + name.right(kept - kept / 2);
}

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);
const QLatin1String nameEnd(": ");

// A file's name as a message shows it: without the invisible marks that
// reorder what follows them (embeddings, overrides, isolates), with which a
// name could scramble its message or pass for another name.
QString shownName(QString name)
{
    static const QRegularExpression reordering(QStringLiteral("[\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return name.remove(reordering);
}

// `why` after a file's `name`. A name that holds right-to-left letters or
// digits is isolated (U+2068 ... U+2069): laid out in its own direction
// within the message, it leaves the message's own order alone, the name
// first and why after it, as in any other message.
QString messageText(const QString &name, const QString &why)
{
    const QVector<uint> points = name.toUcs4();
    const bool rightToLeft = std::any_of(points.begin(), points.end(), [](uint c) {
        const QChar::Direction d = QChar::direction(c);
        return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
    });
    return (rightToLeft ? firstStrongIsolate + name + popDirectionalIsolate : name) + nameEnd + why;
}

// A message's name and why, as messageText() put them together.
struct Named
{
    QString name;
    QString why;
};

Named named(const QString &text)
{
    if (text.startsWith(firstStrongIsolate)) {
        const int end = text.indexOf(popDirectionalIsolate);
        return {text.mid(1, end - 1), text.mid(end + 1 + nameEnd.size())};
    }
    const int end = text.indexOf(nameEnd);
    return end < 0 ? Named{QString(), text} : Named{text.left(end), text.mid(end + nameEnd.size())};
}

} // namespace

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

QSize ownPictureSize(const QString &resource)
{
    return QImageReader(resource).size();
}

QString pictureMessage(const QString &file, mediacheck::Verdict verdict)
{
    return fileMessage(file, mediacheck::refusal(verdict, mediacheck::Kind::Picture));
}

QString fileMessage(const QString &file, const QString &why)
{
    if (why.isEmpty())
        return why;
    // The name kept short; a place with little room shortens it further.
    constexpr int nameChars = 28;
    QString name = shownName(QFileInfo(file).fileName());
    if (name.size() > nameChars)
        name = middleCut(name, nameChars - 1);
    return messageText(name, why);
}

void playBytes(QMovie &movie, frames::Feed &feed, const QByteArray &bytes)
{
    feed.play(movie, bytes);
}

bool hasPicture(const QMovie &movie)
{
    const auto *feed = qobject_cast<const frames::Feed *>(movie.device());
    return !movie.fileName().isEmpty() || (feed && feed->hasBytes());
}

void dropFrame(QMovie &movie, frames::Feed &feed)
{
    movie.stop();
    // The 1 x 1 blank picture's frame takes the place of the last one, read
    // at its own size: a scaled size left from the last picture would have
    // it decoded that large.
    movie.setScaledSize(QSize());
    movie.setFormat(QByteArray());
    movie.setFileName(blankPicture());
    movie.jumpToFrame(0);
    movie.setFileName(QString());
    feed.clear();
}

} // namespace media

namespace {

// Where each panel shows its messages: the largest room of it that no
// control takes, which holds the longest message in a few lines. A row's
// gap is too low for more than one line, so the rows of a panel share its
// room. The end-of-key panel has no room free: its messages stand in the
// free corner of the options panel it lies on, above its sound's button.
struct MessagePlace
{
    const char *panel;
    bool onParent; // the room is the panel's parent's
    QRect room;    // in the coordinates of the widget the message stands on
    bool low;      // the message keeps to the room's bottom, near the buttons under it
};

const MessagePlace messagePlaces[] = {
    // Above the key pictures' open buttons, left of the panel's title.
    {"framePhotos", false, {298, 4, 125, 68}, false},
    // Right of the wallpaper's title and above its "Clear".
    {"framePhotosMain", false, {156, 2, 142, 50}, false},
    // Below the keystroke sound's open button.
    {"frameAudio", false, {288, 165, 134, 70}, false},
    {"frameFinishedImages", true, {556, 2, 124, 90}, true},
};

const char *const messageName = "mediaMessage";
const char *const messageSheet =
    "background-color: white; color: rgb(170, 0, 0); font: italic 8pt 'MS Shell Dlg 2';";

// `text` on `message`, the file name it starts with cut shorter in its
// middle until the whole text fits `room`.
void fitText(QLabel *message, const QString &text, const QSize &room)
{
    message->setText(text);
    const Named parts = named(text);
    const QString name = QString(parts.name).remove(QChar(0x2026));
    for (int kept = (parts.name.size() - 2) / 2 * 2;
         message->heightForWidth(room.width()) > room.height() && kept >= 4; kept -= 2)
        message->setText(messageText(middleCut(name, kept), parts.why));
}

// The place of `panel`'s messages, and the widget they stand on.
const MessagePlace *placeOf(const QWidget *panel)
{
    const MessagePlace *place = nullptr;
    for (const MessagePlace &p : messagePlaces) {
        if (panel->objectName() == QLatin1String(p.panel))
            place = &p;
    }
    return place;
}

QWidget *messageHost(QWidget *panel)
{
    const MessagePlace *place = placeOf(panel);
    return place && place->onParent ? panel->parentWidget() : panel;
}

} // namespace

int zorimel::newMediaChoice(QWidget *panel, const QObject *row, bool settled)
{
    MediaChoices &choices = mediaChoices[messageHost(panel)];
    ++choices.newest;
    choices.row = row;
    // A choice no read of a picture takes up (a sound's) settles itself.
    if (settled)
        choices.read = choices.newest;
    return choices.newest;
}

bool zorimel::isNewestMediaChoice(QWidget *panel, int choice) const
{
    return choice != 0 && choice == mediaChoices.value(messageHost(panel)).newest;
}

void zorimel::dropMediaMessage(QWidget *panel, const QObject *row)
{
    if (mediaChoices.value(messageHost(panel)).row == row)
        showMediaMessage(panel, QString());
}

void zorimel::showMediaMessage(QWidget *panel, const QString &text)
{
    const MessagePlace *place = placeOf(panel);
    QWidget *host = messageHost(panel);
    auto *message = host->findChild<QLabel *>(QLatin1String(messageName), Qt::FindDirectChildrenOnly);
    if (!message) {
        if (text.isEmpty())
            return;
        message = new QLabel(host);
        message->setObjectName(QLatin1String(messageName));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        message->setStyleSheet(QLatin1String(messageSheet));
    }
    message->ensurePolished();
    if (place) {
        fitText(message, text, place->room.size());
        const int height = qMin(message->heightForWidth(place->room.width()), place->room.height());
        const int top = place->low ? place->room.bottom() + 1 - height : place->room.top();
        message->setGeometry(place->room.left(), top, place->room.width(), height);
    } else {
        message->setText(text);
    }
    message->setVisible(!text.isEmpty());
    message->raise();
}

QString zorimel::chooseMediaFile(QWidget *panel, const QObject *row, const QString &filter)
{
    const QString file = filechooser::openFile(this, QString(), QString(), filter);
    if (file.isEmpty())
        return file;
    // What the place said was of an older choice.
    newMediaChoice(panel, row, false);
    showMediaMessage(panel, QString());
    return file;
}

void zorimel::readPicture(int slot, const picturereader::Request &request, QWidget *panel,
                          std::function<void(const picturereader::Result &)> take, std::function<void()> over)
{
    const QString file = request.path;
    // A file just chosen is read from its path: the first such read since
    // the place's newest choice is that choice's read, and a read of the
    // slot started again keeps the choice it had. A picture read again for
    // another mode, from its checked bytes, says nothing.
    MediaChoices &choices = mediaChoices[messageHost(panel)];
    int choice = 0;
    if (request.bytes.isEmpty()) {
        if (choices.read != choices.newest) {
            choices.read = choices.newest;
            slotChoices[slot] = choices.newest;
        }
        choice = slotChoices[slot];
    }
    pictureReads.start(slot, request, this,
                       [this, file, panel, choice, take = std::move(take),
                        over = std::move(over)](const picturereader::Result &result) {
                           // A read stopped half-way has nothing to take nor to say.
                           if (result.verdict == mediacheck::Verdict::Abandoned)
                               return;
                           const QString message = media::pictureMessage(file, result.verdict);
                           // Only the newest choice of the place speaks in it: an older
                           // one's refusal or success neither covers nor clears its
                           // message.
                           if (isNewestMediaChoice(panel, choice))
                               showMediaMessage(panel, message);
                           if (message.isEmpty())
                               take(result);
                           if (over)
                               over();
                       });
}

QString zorimel::newPictureFile(const QString &stem)
{
    if (!pictureFiles)
        pictureFiles = std::make_unique<QTemporaryDir>();
    // No suffix: whoever reads it tells its format by its first bytes.
    return pictureFiles->filePath(QStringLiteral("%1-%2").arg(stem).arg(++pictureFileCount));
}

void zorimel::dropPictureFile(QString &file)
{
    if (!file.isEmpty())
        QFile::remove(file);
    file.clear();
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
