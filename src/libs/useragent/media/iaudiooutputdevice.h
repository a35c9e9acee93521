#pragma once

#include <QtCore/QStringList>

#include "useragent/media/iaudiodevice.h"
#include "useragent/media/mediaoptions.h"

namespace KUA {

class KUA_EXPORT IAudioOutputDevice : public IAudioDevice
{
    Q_OBJECT

public:
    virtual IPlayerPtr CreatePlayer() = 0;
    virtual IPlayerPtr StartPlaying(const QString &file, const PlayOptions *options) = 0;
    virtual IPlayerPtr StartPlaying(const QStringList &files, const PlayOptions *options) = 0;
    virtual IToneGeneratorPtr CreateToneGenerator() = 0;
};

} // namespace KUA
