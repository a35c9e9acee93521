/*
 * Answers the call payload interface from one stored JSON object. Most getters look their key up
 * through the small typed readers at the end of the class, so they cost a lookup each time. Values
 * needed often are read in the constructor and kept as members. Nothing changes after
 * construction, so a new state of a call needs a new payload.
 */
#pragma once

#include "kschat/payloads.h"

namespace ks::chat::impl {

/// A call (or call record) message's payload. The call lives in the message's "call"
/// object and its switch events in the message's "callEvents" array, where the call
/// history reads them too.
class CallPayload final : public ICallPayload
{
public:
    explicit CallPayload(const QJsonObject &message);

    QString GetText() const override { return m_text; }
    QJsonObject GetJson() const override { return m_call; }

    // Held as an int, so a missing, fractional or out-of-range number reads as 0.
    int GetCallId() const override { return m_callId; }
    QString GetCallIdText() const override;
    qint64 GetCallNumber() const override { return Long("callNumber"); }
    QString GetSessionId() const override { return Str("sessionId"); }
    QString GetIdentifier() const override { return Str("identifier"); }
    int GetState() const override { return Int("state"); }
    int GetHoldState() const override { return Int("holdState"); }
    bool IsOutgoing() const override { return Bool("outgoing"); }
    QString GetSecondCallId() const override { return Str("secondCallId"); }
    qint64 GetContextId() const override { return Long("contextId"); }
    int GetSwitchId() const override { return Int("switchId"); }
    QString GetLeftCallId() const override { return Str("leftCallId"); }
    QString GetRightCallId() const override { return Str("rightCallId"); }
    int GetGroupKey() const override { return m_groupKey; }
    int GetExtraValue() const override { return Int("extra"); }
    QDateTime GetStartTime() const override { return Time("start"); }
    QDateTime GetAnswerTime() const override { return Time("answer"); }
    QDateTime GetEndTime() const override { return Time("end"); }
    // The reference points into the payload and is valid only as long as the payload lives.
    const AbonentInfo &GetRemote() const override { return m_remote; }
    // Returned by value, but Qt containers share their data until one copy is changed, so this is
    // cheap.
    QList<AbonentInfo> GetParties() const override { return m_parties; }
    QMap<int, SwitchEvent> GetLegs() const override { return m_legs; }
    // Rests on the answer time, not on the state, so it stays true after an answered call has
    // ended.
    bool IsConnected() const override { return GetAnswerTime().isValid(); }
    // The same state value that calls::IsMissed requires; the two must change together.
    bool IsFinished() const override { return GetState() == 3; }
    bool IsConference() const override { return m_conference; }
    bool IsRecorded() const override { return m_recorded; }
    QString GetRecordPath() const override { return Str("recordPath"); }
    int GetVoiceMailKind() const override { return Int("voiceMail"); }
    bool IsMissedAndRecalled() const override { return Bool("missedRecalled"); }
    bool IsHidden() const override { return m_hidden; }
    QString GetAnsweringAccount() const override { return Str("answeringAccount"); }
    QString GetAnsweringDevice() const override { return Str("answeringDevice"); }
    bool IsAnsweredHere() const override { return Bool("answeredHere"); }
    // Tells whether the "vcs" key exists, even if its object is empty. For other calls the Vcs
    // getters return empty values, so this is the way to tell the cases apart.
    bool IsVcs() const override { return m_vcs; }
    int GetVcsState() const override { return Vcs().value(QStringLiteral("state")).toInt(); }
    QString GetVcsTitle() const override { return Vcs().value(QStringLiteral("title")).toString(); }
    QDateTime GetVcsStart() const override;
    QString GetVcsJoinUrl() const override
    {
        return Vcs().value(QStringLiteral("joinUrl")).toString();
    }
    QList<VcsMemberInfo> GetVcsMembers() const override;
    QList<VcsRecordInfo> GetVcsRecords() const override;

    // Static, so they can convert a party without a payload; the constructor uses the first while
    // members are still being initialized.
    static AbonentInfo AbonentFromJson(const QJsonObject &json);
    static QJsonObject AbonentToJson(const AbonentInfo &info);

private:
    // These readers take plain Latin-1 key names. A missing key and a value of the wrong type both
    // give the default, and a caller can't tell them apart.
    QString Str(const char *key) const { return m_call.value(QLatin1String(key)).toString(); }
    int Int(const char *key) const { return m_call.value(QLatin1String(key)).toInt(); }
    bool Bool(const char *key) const { return m_call.value(QLatin1String(key)).toBool(); }
    qint64 Long(const char *key) const;
    QDateTime Time(const char *key) const;
    // Returns an empty object when the key is absent, so lookups in it are harmless.
    QJsonObject Vcs() const { return m_call.value(QStringLiteral("vcs")).toObject(); }

    // Must stay the first data member: the constructor initializes later ones by reading it.
    QJsonObject m_call;
    QString m_text;
    // Read once: the call history asks for them on every row it builds and paints.
    AbonentInfo m_remote;
    QList<AbonentInfo> m_parties;
    int m_callId = 0;
    int m_groupKey = 0;
    bool m_recorded = false;
    bool m_hidden = false;
    bool m_vcs = false;
    // Set in the constructor's body, because it depends on the number of parties.
    bool m_conference = false;
    QMap<int, SwitchEvent> m_legs;
};

} // namespace ks::chat::impl
