#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <phone/ksphoneexport.h>

class QJsonArray;

namespace common::contact {
class IContactContext;
}

// Shared-pointer names and the plain records that travel through the telephony interfaces.
namespace ks::phone {

class ICall;
class ISMS;
class IDevice;
class IAudioDevice;
class IAudioInputDevice;
class IAudioOutputDevice;
class IVideoCaptureDevice;
class IVideoRenderDevice;

using ICallPtr = QSharedPointer<ICall>;
using ISMSPtr = QSharedPointer<ISMS>;
using IDevicePtr = QSharedPointer<IDevice>;
using IAudioDevicePtr = QSharedPointer<IAudioDevice>;
using IVideoCaptureDevicePtr = QSharedPointer<IVideoCaptureDevice>;
using JsonArrayPtr = QSharedPointer<QJsonArray>;
using ContactContextPtr = QSharedPointer<common::contact::IContactContext>;

/// A conference or member invitation started through the call-control provider.
struct KSPHONE_EXPORT AudioConfIdent
{
    /// Session (or command) identifier the provider received; empty for a call-back conference.
    QString sessionId;
    /// The provider's own account text.
    QString account;
    /// Left empty by the provider when it starts a request.
    QString extra;
    QStringList members;
    /// Conference identifier the web service returned (0: none), or the request's call id.
    int id = 0;

    bool operator==(const AudioConfIdent &other) const
    {
        return sessionId == other.sessionId && account == other.account && extra == other.extra &&
            members == other.members && id == other.id;
    }
};

/// Result of ICall::AddToConference; callers use it only as a refresh trigger.
struct KSPHONE_EXPORT AddToConferenceResponse
{
    bool success = false;
    int status = 0;
    int code = 0;
    QString message;
    QStringList added;
    QStringList failed;
    QString conferenceId;
    QString sessionId;
    QString callId;
    QString extra;
};

/// One participant of a conference call.
struct KSPHONE_EXPORT ConfParticipant
{
    QString number;
    QString name;
    int state = 0;
    bool muted = false;
};

using ConfParticipantsList = QList<ConfParticipant>;

} // namespace ks::phone

Q_DECLARE_METATYPE(ks::phone::AudioConfIdent)
Q_DECLARE_METATYPE(ks::phone::AddToConferenceResponse)
Q_DECLARE_METATYPE(ks::phone::ConfParticipant)
