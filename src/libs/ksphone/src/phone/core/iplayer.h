/*
 * Contract for playing one file or several, with signals for the end of playback and the loss of
 * the player underneath.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "phone/core/mediaoptions.h"
#include "phone/ksphoneexport.h"

namespace ks::phone {

// The destroyed signal below hides QObject::destroyed, so &IPlayer::destroyed names the notice
// about the inner player, not the end of this object.
class KSPHONE_EXPORT IPlayer : public QObject
{
    Q_OBJECT

public:
    IPlayer();
    ~IPlayer() override;

    virtual int Start(const QStringList &files, const PlayOptions *options) = 0;
    virtual int Start(const QString &file, const PlayOptions *options) = 0;
    virtual bool QueryPlayerFlagA() = 0;
    virtual bool QueryPlayerFlagB() = 0;
    virtual int PlayerCall() = 0;
    virtual bool QueryPlayerFlagC() = 0;
    virtual bool QueryPlayerFlagD() = 0;

signals:
    void playFinished();
    /// The user-agent player behind this one was deleted.
    void destroyed();
};

} // namespace ks::phone
