/*
 * Opens web links through a replaceable opener held in a function-local static, which starts as
 * the desktop's. openLink passes on only valid, absolute http or https addresses with a host.
 * setOpener swaps the opener, and routeLinks sends a label's clicked links through openLink.
 */
#include "linkopener.h"

#include <QDesktopServices>
#include <QLabel>
#include <QObject>

namespace linkopener {

namespace {

bool desktopOpener(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

Opener &currentOpener()
{
    static Opener opener = desktopOpener;
    return opener;
}

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

bool openLink(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    return currentOpener()(url);
}

Opener setOpener(Opener opener)
{
    Opener previous = currentOpener();
    currentOpener() = opener ? std::move(opener) : Opener(desktopOpener);
    return previous;
}

void routeLinks(QLabel *label, Outcome outcome)
{
    // Off, so the label never opens links itself, past the check and the opener.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [outcome = std::move(outcome)](const QString &link) {
        // Strict parsing makes a malformed link invalid, so openLink refuses it.
        const QUrl url(link, QUrl::StrictMode);
        const bool opened = openLink(url);
        if (outcome)
            outcome(url, opened);
    });
}

} // namespace linkopener
