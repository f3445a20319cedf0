/*
 * Shrinks Qt's shared picture cache to limitKb, so stale button pictures are dropped sooner.
 */
#include "pixmapcache.h"

#include <QPixmapCache>

void pixmapcache::keepToReusedPictures()
{
    QPixmapCache::setCacheLimit(limitKb);
}
