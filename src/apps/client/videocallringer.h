#pragma once

#include "client/videocallfactory.h"

/// Makes the chat's video-meeting invitations calls of the phone: each one a ringing
/// ks::call::VideoCall, which ends itself when answered or after its ringing limit.
class VideoCallRinger final : public VideoCallFactory
{
public:
    QSharedPointer<ks::phone::ICall> Create(
        const QString &fromAccount, const QString &accessKey) override;
    void StartRinging(const QSharedPointer<ks::phone::ICall> &call) override;
};
