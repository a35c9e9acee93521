/*
 * Makes each invitation a ks::call::VideoCall but hands it out as a plain phone call, which
 * StartRinging() casts back.
 */
#include "videocallringer.h"

VideoCallRinger::VideoCallRinger(ks::call::VideoCall::ContactLookup lookup)
    : m_lookup(std::move(lookup))
{
}

QSharedPointer<ks::phone::ICall> VideoCallRinger::Create(
    const QString &fromAccount, const QString &accessKey, QObject *context, Answered answered)
{
    const auto call = QSharedPointer<ks::call::VideoCall>::create(fromAccount, accessKey, m_lookup);
    // The connection ends with `context`, so a destroyed receiver is not called.
    if (answered)
        QObject::connect(call.data(), &ks::call::VideoCall::answer, context, std::move(answered));
    return call;
}

void VideoCallRinger::StartRinging(const QSharedPointer<ks::phone::ICall> &call)
{
    // A null call or one of another class is passed over.
    if (auto *videoCall = qobject_cast<ks::call::VideoCall *>(call.data()))
        videoCall->StartRinging();
}
