#pragma once

// Payloads of chat messages. A message hands out its payload as a shared IPayload; callers
// cast it to the interface of the message's type with qSharedPointerObjectCast.

#include "kschat/kschat_export.h"
#include "kschat/records.h"
#include "kschat/types.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSize>

namespace ks::chat {

class KSCHAT_EXPORT IPayload : public QObject
{
    Q_OBJECT

public:
    ~IPayload() override = default;
    virtual QString GetText() const = 0;
    virtual QJsonObject GetJson() const = 0;
};

class KSCHAT_EXPORT ICallPayload : public IPayload
{
    Q_OBJECT

public:
    /// A party of a call.
    struct KSCHAT_EXPORT AbonentInfo
    {
        int type = 0;
        int role = 0;
        QString address;
        QString number;
        QString name;
        QString account;

        friend bool operator==(const AbonentInfo &a, const AbonentInfo &b)
        {
            return a.type == b.type && a.role == b.role && a.address == b.address &&
                a.number == b.number && a.name == b.name && a.account == b.account;
        }
        friend size_t qHash(const AbonentInfo &info, size_t seed = 0)
        {
            return qHashMulti(
                seed, info.type, info.role, info.address, info.number, info.name, info.account);
        }
    };

    /// A member of a video meeting; id is a prefix, "#" and the user id.
    struct KSCHAT_EXPORT VcsMemberInfo
    {
        QString id;
        QString name;
        int kind = 0;
        int state = 0; // 0 taking part, 2 invited

        friend bool operator==(const VcsMemberInfo &a, const VcsMemberInfo &b)
        {
            return a.id == b.id && a.name == b.name && a.kind == b.kind && a.state == b.state;
        }
    };

    /// One AI material of a recording: 0 not requested, 1 processing, 2 ready, 3 failed.
    struct KSCHAT_EXPORT VcsAiInfo
    {
        int status = 0;
        qint64 size = 0;
        bool present = false;
    };

    /// One recording of a video meeting. Status: 2 processing, 3 ready, 4 expired,
    /// 5 processing failed, 6 ready without video.
    struct KSCHAT_EXPORT VcsRecordInfo
    {
        QString id;
        QDateTime start;
        QDateTime end;
        qint64 size = 0;
        int status = 0;
        VcsAiInfo transcription;
        VcsAiInfo summary;
    };

    /// One switch event of a call controlled through the PBX.
    struct KSCHAT_EXPORT SwitchEvent
    {
        int sequence = 0;
        int type = 0;
        QString callId;
        QString legId;
        AbonentInfo from;
        AbonentInfo to;
        QDateTime time;
    };

    virtual int GetCallId() const = 0;
    virtual QString GetCallIdText() const = 0;
    virtual qint64 GetCallNumber() const = 0;
    virtual QString GetSessionId() const = 0;
    virtual QString GetIdentifier() const = 0;
    virtual int GetState() const = 0; // 1 talking, 2 on hold, 3 ended
    virtual int GetHoldState() const = 0;
    virtual bool IsOutgoing() const = 0;
    virtual QString GetSecondCallId() const = 0;
    virtual qint64 GetContextId() const = 0;
    virtual int GetSwitchId() const = 0;
    virtual QString GetLeftCallId() const = 0;
    virtual QString GetRightCallId() const = 0;
    virtual int GetGroupKey() const = 0;
    virtual int GetExtraValue() const = 0;
    virtual QDateTime GetStartTime() const = 0;
    virtual QDateTime GetAnswerTime() const = 0;
    virtual QDateTime GetEndTime() const = 0;
    /// Held by the payload: a call history reads it for every row.
    virtual const AbonentInfo &GetRemote() const = 0;
    virtual QList<AbonentInfo> GetParties() const = 0;
    virtual QMap<int, SwitchEvent> GetLegs() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsFinished() const = 0;
    virtual bool IsConference() const = 0;
    virtual bool IsRecorded() const = 0;
    virtual QString GetRecordPath() const = 0;
    virtual int GetVoiceMailKind() const = 0; // 2 went to voice mail
    virtual bool IsMissedAndRecalled() const = 0;
    virtual bool IsHidden() const = 0;
    virtual QString GetAnsweringAccount() const = 0;
    virtual QString GetAnsweringDevice() const = 0;
    virtual bool IsAnsweredHere() const = 0;
    virtual bool IsVcs() const = 0;
    virtual int GetVcsState() const = 0; // 0 and 1 going on, 2 ended
    virtual QString GetVcsTitle() const = 0;
    virtual QDateTime GetVcsStart() const = 0;
    virtual QString GetVcsJoinUrl() const = 0;
    virtual QList<VcsMemberInfo> GetVcsMembers() const = 0;
    virtual QList<VcsRecordInfo> GetVcsRecords() const = 0;
};

class KSCHAT_EXPORT IChatEventPayload : public IPayload
{
    Q_OBJECT

public:
    /// The kind of a meeting held in the chat.
    static constexpr int VideoCallEvent = 15;

    virtual int GetEventKind() const = 0;
    virtual QString GetActorAccount() const = 0;
    virtual QStringList GetTargetAccounts() const = 0;
    virtual QString GetValue() const = 0;
    virtual QString GetCallRecordId() const = 0;
    virtual QString GetAccessKey() const = 0;
    virtual QString GetSessionId() const = 0;
};

class KSCHAT_EXPORT ISMSPayload : public IPayload
{
    Q_OBJECT

public:
    virtual int GetState() const = 0; // 2 delivered; 3, 4, 5 failed (5 cancelled)
    virtual QString GetNumber() const = 0;
};

class KSCHAT_EXPORT IFaxPayload : public IPayload
{
    Q_OBJECT

public:
    virtual int GetState() const = 0; // 1, 2 waiting; 3 handed over; 4 sent; 5 not sent
    virtual QString GetNumber() const = 0;
    virtual QDateTime GetSendDateTime() const = 0;
    virtual int GetPages() const = 0;
};

class KSCHAT_EXPORT IFilePayload : public IPayload
{
    Q_OBJECT

public:
    virtual QString GetFileName() const = 0;
    virtual qint64 GetSize() const = 0;
    virtual QString GetMimeType() const = 0;
    virtual qint64 GetFileId() const = 0;
};

class KSCHAT_EXPORT IMediaPayload : public IFilePayload
{
    Q_OBJECT

public:
    virtual int GetDuration() const = 0; // milliseconds
    virtual QList<double> GetWaveform() const = 0;
};

class KSCHAT_EXPORT IImagePayload : public IFilePayload
{
    Q_OBJECT

public:
    virtual QSize GetDimensions() const = 0;
};

class KSCHAT_EXPORT IVideoPayload : public IFilePayload
{
    Q_OBJECT

public:
    virtual int GetDuration() const = 0; // milliseconds
    virtual QSize GetDimensions() const = 0;
};

class KSCHAT_EXPORT IGeoLocationPayload : public IPayload
{
    Q_OBJECT

public:
    virtual double GetLatitude() const = 0;
    virtual double GetLongitude() const = 0;
    virtual QString GetName() const = 0;
    virtual QString GetAddress() const = 0;
};

class KSCHAT_EXPORT IContactPayload : public IPayload
{
    Q_OBJECT

public:
    virtual IContactPtr GetContact() const = 0;
};

class KSCHAT_EXPORT IPollPayload : public IPayload
{
    Q_OBJECT

public:
    virtual QString GetTitle() const = 0;
    virtual QList<PollOption> GetOptions() const = 0;
    virtual bool HasMyVote() const = 0;
    virtual int GetVotedCount() const = 0;
};

class KSCHAT_EXPORT IVideoCallPayload : public IPayload
{
    Q_OBJECT

public:
    virtual QString GetLink() const = 0;
};

} // namespace ks::chat
