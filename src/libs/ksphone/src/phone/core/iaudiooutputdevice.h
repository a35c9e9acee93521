#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "phone/core/iaudiodevice.h"
#include "phone/core/mediaoptions.h"

#include <phone/ksphoneexport.h>

namespace ks::phone {

class IPlayer;
class IToneGen;

class KSPHONE_EXPORT IAudioOutputDevice : public IAudioDevice
{
public:
    virtual QSharedPointer<IPlayer> CreatePlayer() = 0;
    /// A player already started; null when the user agent gives none.
    virtual QSharedPointer<IPlayer> StartPlaying(
        const QString &file, const PlayOptions *options) = 0;
    virtual QSharedPointer<IPlayer> StartPlaying(
        const QStringList &files, const PlayOptions *options) = 0;
    virtual QSharedPointer<IToneGen> CreateToneGenerator() = 0;
};

} // namespace ks::phone
