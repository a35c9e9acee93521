#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

namespace ks::phone {
class ICall;
}

/// Makes the call object of an incoming chat video call. The object must declare the signal
/// answer(QString accessKey, bool videoOn), emitted when the user answers it.
class VideoCallFactory
{
public:
    virtual ~VideoCallFactory() = default;

    virtual QSharedPointer<ks::phone::ICall> Create(
        const QString &fromAccount, const QString &accessKey) = 0;
    /// Lets the call ring, after the phone took it, until it is answered or times out.
    virtual void StartRinging(const QSharedPointer<ks::phone::ICall> &call) = 0;
};
