#include "videocallringer.h"

#include "libks/call/videocall.h"

QSharedPointer<ks::phone::ICall> VideoCallRinger::Create(
    const QString &fromAccount, const QString &accessKey)
{
    // No employee look-up yet: the address book is made after the video-call manager.
    return QSharedPointer<ks::call::VideoCall>::create(fromAccount, accessKey);
}

void VideoCallRinger::StartRinging(const QSharedPointer<ks::phone::ICall> &call)
{
    if (auto *videoCall = qobject_cast<ks::call::VideoCall *>(call.data()))
        videoCall->StartRinging();
}
