#include "useragent/media/mediahooks.h"

namespace KUA {

namespace {

MediaHooks &Hooks()
{
    static MediaHooks hooks;
    return hooks;
}

} // namespace

MediaHooks SetMediaHooks(const MediaHooks &hooks)
{
    MediaHooks previous = Hooks();
    Hooks() = hooks;
    return previous;
}

const MediaHooks &GetMediaHooks()
{
    return Hooks();
}

} // namespace KUA
