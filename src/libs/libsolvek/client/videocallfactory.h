#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>

class QObject;

namespace ks::phone {
class ICall;
}

/// Makes the call object of an incoming chat video call.
class VideoCallFactory
{
public:
    /// The user answered the call: with or without video.
    using Answered = std::function<void(const QString &accessKey, bool videoOn)>;

    virtual ~VideoCallFactory() = default;

    /// `answered` runs in `context` (while it lives) when the user answers the call.
    virtual QSharedPointer<ks::phone::ICall> Create(const QString &fromAccount,
        const QString &accessKey, QObject *context, Answered answered) = 0;
    /// Lets the call ring, after the phone took it, until it is answered or times out.
    virtual void StartRinging(const QSharedPointer<ks::phone::ICall> &call) = 0;
};
