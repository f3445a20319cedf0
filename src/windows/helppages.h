#pragma once

// The four text pages of the help window, as rich-text documents.

#include <QString>

namespace helppages {

QString startingTheGame();
QString buttons();
QString virtualInstructor();
QString afterTheGame();

} // namespace helppages
