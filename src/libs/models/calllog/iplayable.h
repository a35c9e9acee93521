#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

namespace Models {

/// A record the page's player can play: where the file is and the playback state the page
/// keeps per entry (position, duration, rate).
class IPlayable
{
public:
    virtual ~IPlayable() = default;

    virtual QString GetCallId() const = 0;
    /// The record file, with "/" separators; empty while there is none.
    virtual QString GetMediaPath() const = 0;
    virtual qint64 GetPosition() const = 0;
    virtual void SetPosition(qint64 position) = 0;
    virtual qint64 GetDuration() const = 0;
    virtual void SetDuration(qint64 duration) = 0;
    virtual void SetPlaybackRate(double rate) = 0;
    virtual double GetPlaybackRate() const = 0;
    /// The file is downloaded and may be played.
    virtual bool IsMediaReady() const = 0;
};

using IPlayablePtr = QSharedPointer<IPlayable>;

} // namespace Models
