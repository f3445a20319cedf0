// Start-up work the menu does not need, left until after its first paint
// when the program asks for it (see startupwork.h). The audio device is
// probed on the first sound (soundplayer.cpp): in one piece it would take
// longer than a slice may.
#include "zorimel.h"

#include "startupphases.h"
#include "startupwork.h"

namespace {
bool startUpDeferred = false;
} // namespace

void zorimel::deferStartUpWork(bool on)
{
    startUpDeferred = on;
}

void zorimel::beginStartUpWork()
{
    startupphases::mark("game window's form built");
    startUpWork = new StartUpWork(this, startUpDeferred ? StartUpWork::Mode::Deferred : StartUpWork::Mode::Immediate);
}
