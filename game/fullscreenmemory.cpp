#include "game/fullscreenmemory.h"

#include <QPointer>
#include <QScreen>

namespace {

QPointer<QScreen> &remembered()
{
    // A screen unplugged during the run is forgotten with it.
    static QPointer<QScreen> screen;
    return screen;
}

} // namespace

QScreen *rememberedFullScreen()
{
    return remembered().data();
}

void rememberFullScreen(QScreen *screen)
{
    remembered() = screen;
}
