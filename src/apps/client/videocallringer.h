#pragma once

#include "libks/call/videocall.h"
#include "solvek/client/videocallfactory.h"

/// Makes the chat's video-meeting invitations calls of the phone: each one a ringing
/// ks::call::VideoCall, which ends itself when answered or after its ringing limit.
class VideoCallRinger final : public VideoCallFactory
{
public:
    /// `lookup` finds the caller among the employees; without one every caller stands as
    /// their account.
    explicit VideoCallRinger(ks::call::VideoCall::ContactLookup lookup = {});

    QSharedPointer<ks::phone::ICall> Create(const QString &fromAccount, const QString &accessKey,
        QObject *context, Answered answered) override;
    void StartRinging(const QSharedPointer<ks::phone::ICall> &call) override;

private:
    ks::call::VideoCall::ContactLookup m_lookup;
};
