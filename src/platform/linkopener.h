#pragma once

// Opening web links in the user's browser.
//
// Every link of the program goes through openLink(), which hands the address
// to the current opener. The default opener is the desktop's own; tests put a
// recording opener in its place.

#include <QUrl>
#include <functional>

class QLabel;

namespace linkopener {

using Opener = std::function<bool(const QUrl &)>;

// Opens `url` through the current opener. Only absolute http and https
// addresses are passed on; anything else is refused and returns false.
bool openLink(const QUrl &url);

// Replaces the opener; an empty function restores the desktop's opener.
// Returns the opener that was in place.
Opener setOpener(Opener opener);

// What came of a link clicked: `opened` is false where no browser took it.
using Outcome = std::function<void(const QUrl &url, bool opened)>;

// Makes the links of a rich-text label open through openLink() instead of the
// label's own external-link handling; `outcome`, where given, hears of each.
void routeLinks(QLabel *label, Outcome outcome = {});

} // namespace linkopener
