/*
 * Keeps a message as JSON, with the parts that are costly or often read held as members derived
 * from it. Apply merges an update into the JSON, calls Rebuild to renew those members and only
 * then signals, so listeners see a consistent message. Values under the "local" key belong to the
 * client and survive updates from the service. Sending, downloading, previews and seen marks are
 * delegated to the host, and those requests do nothing useful without one.
 */
#include "impl/message.h"

#include "impl/messagejson.h"
#include "impl/payloads.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

namespace ks::chat::impl {

namespace {

const QString kLocal = QStringLiteral("local");
const QString kFilePath = QStringLiteral("filePath");

} // namespace

// The same cut and cap are applied in Apply, so the kept JSON and a merged update are compared in
// the same form.
Message::Message(const QJsonObject &json)
    : m_json(json::WithReactionsCapped(json::WithTextCut(json)))
{
    Rebuild();
}

bool Message::IsValid(const QJsonObject &json)
{
    // The type must be a JSON number, so "3" as a string is refused. Either id is enough, which
    // lets a message with only a localId pass.
    const QJsonValue type = json.value(QStringLiteral("type"));
    if (!type.isDouble() || !json::IsKnownType(type.toInt()))
        return false;
    return !json.value(QStringLiteral("sid")).toString().isEmpty() ||
        !json.value(QStringLiteral("localId")).toString().isEmpty();
}

// Must run whenever m_json is replaced as a whole. Setters that change only the status or local
// values skip it, since none of the members set here is derived from those.
void Message::Rebuild()
{
    m_sid = Str("sid");
    m_localId = Str("localId");
    m_time = json::TimeFrom(m_json.value(QStringLiteral("time")));
    // A message without a valid time gets 0.
    m_timeMs = m_time.isValid() ? m_time.toMSecsSinceEpoch() : 0;
    m_type = m_json.value(QStringLiteral("type")).toInt();
    m_payload = CreatePayload(m_json);
    m_mentions = json::MentionsFromJson(m_json.value(QStringLiteral("mentions")).toArray());
    // A quoted or edited message is shown from its own JSON; one without ids is not one.
    const QJsonObject reply = m_json.value(QStringLiteral("reply")).toObject();
    // The nested message runs its own Rebuild, so a quote inside a quote is built as well, as deep
    // as the JSON goes.
    m_reply = IsValid(reply) ? IMessagePtr(new Message(reply)) : IMessagePtr();
    const QJsonObject edited = m_json.value(QStringLiteral("editedMessage")).toObject();
    m_edited = IsValid(edited) ? IMessagePtr(new Message(edited)) : IMessagePtr();
}

void Message::SetHost(MessageHost *host, QObject *guard)
{
    m_host = host;
    m_guard = guard;
}

QString Message::Key() const
{
    const QString local = GetLocalId();
    // The local id is preferred, so the key stays the same when a sid is added later. A message
    // with only sid 42 has the key "s:42".
    return local.isEmpty() ? QStringLiteral("s:") + GetSid() : local;
}

bool Message::Apply(const QJsonObject &update)
{
    // A whole message (it names its type) replaces the fields; anything else adds to them.
    QJsonObject merged = update.contains(QStringLiteral("type")) ? QJsonObject() : m_json;
    // An update holding just a status leaves the text alone, while a whole message without
    // reactions drops the old ones.
    for (auto it = update.constBegin(); it != update.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    merged = json::WithReactionsCapped(json::WithTextCut(merged));
    // Local state is ours, never the service's: what this object knows wins, and the
    // store's copy fills it in.
    merged.remove(kLocal);
    if (m_json.contains(kLocal))
        merged.insert(kLocal, m_json.value(kLocal));
    else if (update.contains(kLocal))
        merged.insert(kLocal, update.value(kLocal));
    // A whole message may omit the chat and the local id; both are carried over, the latter
    // because Key depends on it.
    if (!merged.contains(QStringLiteral("chat")) && m_json.contains(QStringLiteral("chat")))
        merged.insert(QStringLiteral("chat"), m_json.value(QStringLiteral("chat")));
    if (!merged.contains(QStringLiteral("localId")) && m_json.contains(QStringLiteral("localId")))
        merged.insert(QStringLiteral("localId"), m_json.value(QStringLiteral("localId")));
    const int newStatus = merged.value(QStringLiteral("status")).toInt();
    // A lower status is held back only from StatusSent upwards; one below that still replaces the
    // current status.
    if (GetStatus() > newStatus && newStatus >= json::StatusSent)
        merged.insert(QStringLiteral("status"), GetStatus()); // delivery never goes back
    // Compared after all the carrying over, so an update that brings nothing new causes no rebuild
    // and no signal.
    if (merged == m_json)
        return false;
    m_json = merged;
    Rebuild();
    emit changed();
    return true;
}

void Message::SetStatus(int status)
{
    if (status == GetStatus())
        return;
    m_json.insert(QStringLiteral("status"), status);
    emit changed();
}

void Message::SetFilePath(const QString &path)
{
    QJsonObject local = m_json.value(kLocal).toObject();
    // Setting the same path again emits nothing.
    if (local.value(kFilePath).toString() == path)
        return;
    local.insert(kFilePath, path);
    m_json.insert(kLocal, local);
    emit fileNameChanged();
    emit changed();
}

void Message::SetLocalValue(const QString &key, const QJsonValue &value)
{
    // Unlike SetFilePath this emits no signal, so a caller whose change should be visible has to
    // announce it itself.
    QJsonObject local = m_json.value(kLocal).toObject();
    local.insert(key, value);
    m_json.insert(kLocal, local);
}

void Message::RemoveLocalValue(const QString &key)
{
    QJsonObject local = m_json.value(kLocal).toObject();
    if (!local.contains(key))
        return;
    local.remove(key);
    // An empty object must not stay behind: Apply prefers an existing "local" over the one in the
    // update, so it would block the values coming from the store.
    if (local.isEmpty())
        m_json.remove(kLocal);
    else
        m_json.insert(kLocal, local);
}

void Message::SetDownloadState(bool downloading, bool failed, qint64 received, qint64 total)
{
    // Only records the state; no signal is emitted here.
    m_downloading = downloading;
    m_downloadFailed = failed;
    m_received = received;
    m_total = total;
}

void Message::SetUploadProgress(qint64 sent, qint64 total)
{
    m_sent = sent;
    m_sendTotal = total;
    emit uploadProgress(sent, total);
}

QDateTime Message::GetDateTime() const
{
    return m_time;
}

QList<MentionPayload> Message::GetMentions() const
{
    return m_mentions;
}

QList<TextAttribute> Message::GetTextAttributes() const
{
    return json::AttributesFromJson(m_json.value(QStringLiteral("attributes")).toArray());
}

bool Message::IsDeleted() const
{
    // A message counts as deleted by its type or by a flag on a message that keeps its type.
    return GetType() == json::TypeDeleted || m_json.value(QStringLiteral("deleted")).toBool();
}

bool Message::IsFromConversation() const
{
    return !GetConversationAccount().isEmpty();
}

QList<Reaction> Message::GetReactions() const
{
    return json::ReactionsFromJson(m_json.value(QStringLiteral("reactions")).toArray());
}

bool Message::RequestReactionDetails()
{
    MessageHost *host = Host();
    // Without a sid the host is not asked.
    return host && !GetSid().isEmpty() && host->RequestMessageReactions(*this);
}

bool Message::HasAttachment() const
{
    return json::IsFileType(GetType()) && !IsDeleted();
}

bool Message::IsImage() const
{
    return GetType() == json::TypeImage;
}

bool Message::IsVideo() const
{
    return GetType() == json::TypeVideo;
}

bool Message::IsAudio() const
{
    return GetType() == json::TypeVoice;
}

QString Message::GetFilePath() const
{
    return m_json.value(kLocal).toObject().value(kFilePath).toString();
}

bool Message::IsFileAvailable() const
{
    const QString path = GetFilePath();
    // The disk is checked on every call, since the file can be moved or removed after its path was
    // recorded.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool Message::Download(const QString &folder)
{
    MessageHost *host = Host();
    // Refuses a second download while one is running, as well as deleted messages and types
    // without a file.
    if (!host || !HasAttachment() || m_downloading)
        return false;
    return host->DownloadAttachment(*this, folder);
}

bool Message::CancelDownload()
{
    MessageHost *host = Host();
    return host && m_downloading && host->CancelAttachmentDownload(*this);
}

bool Message::HasPreview() const
{
    // Bytes already fetched count even when the payload does not announce a preview.
    return (IsImage() || IsVideo()) && !IsDeleted() &&
        (!m_preview.isEmpty() ||
            m_json.value(QStringLiteral("payload"))
                .toObject()
                .value(QStringLiteral("preview"))
                .toBool());
}

bool Message::GetPreview(QByteArray &data)
{
    if (!m_preview.isEmpty()) {
        data = m_preview;
        return true;
    }
    MessageHost *host = Host();
    // The failure is posted to the event loop, so the caller sees false returned before
    // previewFailed arrives.
    if (!HasPreview() || !host || !host->FetchPreview(*this)) {
        // The promise holds: one of the two signals always follows.
        QTimer::singleShot(
            0, this, [this]() { emit previewFailed(404, QStringLiteral("no preview")); });
    }
    return false;
}

bool Message::Resend()
{
    MessageHost *host = Host();
    // Only a failed message can be resent; one still sending is refused.
    return host && GetStatus() == json::StatusFailed && host->ResendMessage(*this);
}

bool Message::CancelSend()
{
    MessageHost *host = Host();
    const int status = GetStatus();
    // A message can be withdrawn while it is being sent or after that failed, but not once it has
    // any other status.
    return host && (status == json::StatusSending || status == json::StatusFailed) &&
        host->CancelSendMessage(*this);
}

void Message::SetSeen()
{
    // Outgoing messages are skipped, so only received ones are reported as seen.
    if (MessageHost *host = Host(); host && !IsOutgoing())
        host->MarkMessageSeen(*this);
}

} // namespace ks::chat::impl
