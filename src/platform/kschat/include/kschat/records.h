#pragma once

#include "kschat/kschat_export.h"
#include "kschat/textattribute.h"
#include "kschat/types.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::chat {

/// The service's rules for a new password; the client passes it on unread.
struct KSCHAT_EXPORT PasswordSettings
{
    Q_GADGET
    Q_PROPERTY(int minLength MEMBER minLength)
    Q_PROPERTY(int maxLength MEMBER maxLength)
    Q_PROPERTY(bool needDigits MEMBER needDigits)
    Q_PROPERTY(bool needUpperCase MEMBER needUpperCase)
    Q_PROPERTY(bool needLowerCase MEMBER needLowerCase)
    Q_PROPERTY(bool needSpecial MEMBER needSpecial)

public:
    int minLength = 0;
    int maxLength = 0;
    bool needDigits = false;
    bool needUpperCase = false;
    bool needLowerCase = false;
    bool needSpecial = false;

    friend bool operator==(const PasswordSettings &a, const PasswordSettings &b)
    {
        return a.minLength == b.minLength && a.maxLength == b.maxLength &&
            a.needDigits == b.needDigits && a.needUpperCase == b.needUpperCase &&
            a.needLowerCase == b.needLowerCase && a.needSpecial == b.needSpecial;
    }
};

/// Crash-report configuration delivered by the service.
struct KSCHAT_EXPORT SentryConfig
{
    QString dsn;
    QString dsnCrash;
    bool onlyFails = false;
    int percentRate = 0;

    friend bool operator==(const SentryConfig &a, const SentryConfig &b)
    {
        return a.dsn == b.dsn && a.dsnCrash == b.dsnCrash && a.onlyFails == b.onlyFails &&
            a.percentRate == b.percentRate;
    }
};

/// A video conference running in a chat.
struct KSCHAT_EXPORT VcsConferenceInfo
{
    QString accessKey;
    QString sessionId;
    QString link;
    qint64 startTime = 0; // ms since 1970-01-01 UTC
    QString initiator;
    QString account; // the chat the conference belongs to
};

/// One answer of a poll.
struct KSCHAT_EXPORT PollOption
{
    QString text;
    int votes = 0;
    bool myVote = false;

    friend bool operator==(const PollOption &a, const PollOption &b)
    {
        return a.text == b.text && a.votes == b.votes && a.myVote == b.myVote;
    }
};

/// What travels with a list of files sent as one message.
struct KSCHAT_EXPORT FileMessageMetadata
{
    QString comment;
    QList<MentionPayload> mentions;
    QList<TextAttribute> textAttributes;
    IMessagePtr reply;
};

/// One member of a conversation.
struct KSCHAT_EXPORT MemberInfo
{
    QString account;
    QString role; // "owner", "admin" or anything else for an ordinary member
    bool active = true;
    SID lastReadSid;

    friend bool operator==(const MemberInfo &a, const MemberInfo &b)
    {
        return a.account == b.account && a.role == b.role && a.active == b.active &&
            a.lastReadSid == b.lastReadSid;
    }
};

} // namespace ks::chat

Q_DECLARE_METATYPE(ks::chat::PasswordSettings)
Q_DECLARE_METATYPE(ks::chat::SentryConfig)
Q_DECLARE_METATYPE(ks::chat::VcsConferenceInfo)
Q_DECLARE_METATYPE(ks::chat::PollOption)
Q_DECLARE_METATYPE(ks::chat::FileMessageMetadata)
