/*
 * Gives typed access to the payload JSON of a message, with one small class per payload interface.
 * JsonPayload keeps the JSON and the message text and offers protected readers by key; the classes
 * built on it mostly just name the key for each getter. FileLikePayload adds what files, images,
 * videos and voice messages have in common. Nothing is checked on construction, so a missing field
 * shows up as an empty or zero value from its getter.
 */
#pragma once

// The payloads of the message types other than calls, each over the "payload" object of
// its message JSON.

#include "impl/messagejson.h"
#include "kschat/payloads.h"

#include <kschat/kschat_export.h>

namespace ks::chat::impl {

/// Makes the payload of a message JSON object; a plain text payload for the types that
/// carry nothing else.
KSCHAT_EXPORT IPayloadPtr CreatePayload(const QJsonObject &message);

/// Holds the payload JSON; Interface is the payload interface it implements.
template<class Interface>
class JsonPayload : public Interface
{
public:
    // The text comes from the message itself, not from the payload object, so it is passed
    // separately.
    JsonPayload(const QJsonObject &payload, const QString &text)
        : m_payload(payload)
        , m_text(text)
    {
    }
    QString GetText() const override { return m_text; }
    QJsonObject GetJson() const override { return m_payload; }

protected:
    QString Str(const char *key) const { return m_payload.value(QLatin1String(key)).toString(); }
    // Gives 0 for a missing value, a fraction or a number outside the int range; larger numbers
    // need Long.
    int Int(const char *key) const { return m_payload.value(QLatin1String(key)).toInt(); }
    // Also reads numbers sent as strings, which keeps large ids exact.
    qint64 Long(const char *key) const { return json::Int64(m_payload.value(QLatin1String(key))); }
    double Real(const char *key) const { return m_payload.value(QLatin1String(key)).toDouble(); }
    // Invalid when the field is missing or 0.
    QDateTime Time(const char *key) const
    {
        return json::TimeFrom(m_payload.value(QLatin1String(key)));
    }
    // Without width and height this is 0 by 0, which QSize counts as empty but still valid, so
    // test it with isEmpty.
    QSize Size() const { return QSize(Int("width"), Int("height")); }

    QJsonObject m_payload;
    QString m_text;
};

// Adds no getters of its own. CreatePayload also falls back to it for types without a class of
// their own.
class KSCHAT_EXPORT TextPayload final : public JsonPayload<IPayload>
{
public:
    using JsonPayload::JsonPayload;
};

// Interface must declare the four getters below as virtual, or the overrides do not compile.
template<class Interface>
class FileLikePayload : public JsonPayload<Interface>
{
public:
    using JsonPayload<Interface>::JsonPayload;
    // The base depends on the template parameter, so its members are found only through this->;
    // the final classes below derive from a concrete type and can call Str or Int directly.
    QString GetFileName() const override { return this->Str("name"); }
    qint64 GetSize() const override { return this->Long("size"); }
    QString GetMimeType() const override { return this->Str("mime"); }
    // Read in 64 bits like the size; 0 when the service sent none.
    qint64 GetFileId() const override { return this->Long("fileId"); }
};

class KSCHAT_EXPORT FilePayload final : public FileLikePayload<IFilePayload>
{
public:
    using FileLikePayload::FileLikePayload;
};

// Used for voice messages; videos have their own class, with dimensions and no waveform.
class KSCHAT_EXPORT MediaPayload final : public FileLikePayload<IMediaPayload>
{
public:
    using FileLikePayload::FileLikePayload;
    int GetDuration() const override { return Int("duration"); }
    // Levels from 0 to 1, at most 256 of them, worked out from the JSON at each call.
    QList<double> GetWaveform() const override;
};

class KSCHAT_EXPORT ImagePayload final : public FileLikePayload<IImagePayload>
{
public:
    using FileLikePayload::FileLikePayload;
    QSize GetDimensions() const override { return Size(); }
};

class KSCHAT_EXPORT VideoPayload final : public FileLikePayload<IVideoPayload>
{
public:
    using FileLikePayload::FileLikePayload;
    int GetDuration() const override { return Int("duration"); }
    QSize GetDimensions() const override { return Size(); }
};

class KSCHAT_EXPORT SmsPayload final : public JsonPayload<ISMSPayload>
{
public:
    using JsonPayload::JsonPayload;
    int GetState() const override { return Int("state"); }
    QString GetNumber() const override { return Str("number"); }
};

class KSCHAT_EXPORT FaxPayload final : public JsonPayload<IFaxPayload>
{
public:
    using JsonPayload::JsonPayload;
    int GetState() const override { return Int("state"); }
    QString GetNumber() const override { return Str("number"); }
    QDateTime GetSendDateTime() const override { return Time("sendTime"); }
    int GetPages() const override { return Int("pages"); }
};

// A missing coordinate reads as 0, the same as a real 0, so the getters alone cannot tell the two
// apart.
class KSCHAT_EXPORT GeoLocationPayload final : public JsonPayload<IGeoLocationPayload>
{
public:
    using JsonPayload::JsonPayload;
    double GetLatitude() const override { return Real("latitude"); }
    double GetLongitude() const override { return Real("longitude"); }
    QString GetName() const override { return Str("name"); }
    QString GetAddress() const override { return Str("address"); }
};

// Has its own constructor instead of the inherited one because the contact object is built along
// with the payload.
class KSCHAT_EXPORT ContactPayload final : public JsonPayload<IContactPayload>
{
public:
    ContactPayload(const QJsonObject &payload, const QString &text);
    IContactPtr GetContact() const override { return m_contact; }

private:
    IContactPtr m_contact;
};

class KSCHAT_EXPORT PollPayload final : public JsonPayload<IPollPayload>
{
public:
    using JsonPayload::JsonPayload;
    QString GetTitle() const override { return Str("title"); }
    QList<PollOption> GetOptions() const override;
    // Looks through the options for one marked as the user's, since no separate field is read for
    // it.
    bool HasMyVote() const override;
    // The service's own figure, not a sum of the options' votes, so the two may differ.
    int GetVotedCount() const override { return Int("voted"); }
};

// One class serves every kind of event: the fields are read by key whatever the kind, and those
// the event does not carry come back empty.
class KSCHAT_EXPORT ChatEventPayload final : public JsonPayload<IChatEventPayload>
{
public:
    using JsonPayload::JsonPayload;
    int GetEventKind() const override { return Int("event"); }
    QString GetActorAccount() const override { return Str("actor"); }
    QStringList GetTargetAccounts() const override;
    QString GetValue() const override { return Str("value"); }
    QString GetCallRecordId() const override { return Str("callRecordId"); }
    QString GetAccessKey() const override { return Str("accessKey"); }
    QString GetSessionId() const override { return Str("sessionId"); }
};

class KSCHAT_EXPORT VideoCallPayload final : public JsonPayload<IVideoCallPayload>
{
public:
    using JsonPayload::JsonPayload;
    QString GetLink() const override { return Str("link"); }
};

} // namespace ks::chat::impl
