/*
 * Edits a personal contact locally in its JSON and exchanges it with the service over the link.
 * Setters and list edits change m_json without a signal, and Save sends the whole object. What the
 * service answers to a save or an avatar change comes back through Apply, which replaces the JSON
 * and drops cached avatars when their id changed. An empty id marks a contact the service has not
 * stored yet, which decides how Save, Delete and the avatar calls behave.
 */
#include "impl/contact.h"

#include "impl/avatarupload.h"
#include "kschat/misc/avatar.h"
#include "logging.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimer>

namespace ks::chat::impl {

Contact::Contact(Link *link, const QJsonObject &json)
    : m_link(link)
    , m_json(json)
{
}

bool Contact::Apply(const QJsonObject &json)
{
    // The same JSON arriving twice, as from a reply and then a push, is announced once.
    if (json == m_json)
        return false;
    // Compared before the assignment below, which overwrites the old id.
    const bool avatarChanged =
        json.value(QStringLiteral("avatarId")) != m_json.value(QStringLiteral("avatarId"));
    m_json = json;
    // The cached avatars were made for the old id; cleared before the signals, so a listener
    // calling GetAvatar gets one for the new id.
    if (avatarChanged)
        m_avatars.clear();
    emit changed();
    // The local flag hides the signal of the same name, hence the explicit this.
    if (avatarChanged)
        emit this->avatarChanged();
    return true;
}

QString Contact::Text(const char *key) const
{
    return m_json.value(QLatin1String(key)).toString();
}

bool Contact::SetText(const char *key, const QString &value)
{
    m_json.insert(QLatin1String(key), value);
    return true;
}

QDateTime Contact::GetBirthday() const
{
    return QDateTime::fromString(Text("birthday"), Qt::ISODateWithMs);
}

bool Contact::SetBirthday(const QDateTime &value)
{
    // Stored in UTC: 1990-05-01 00:00 at +02:00 becomes 1990-04-30T22:00:00.000Z. An invalid date
    // is stored as an empty string, which GetBirthday reads back as invalid.
    m_json.insert(QStringLiteral("birthday"),
        value.isValid() ? value.toUTC().toString(Qt::ISODateWithMs) : QString());
    return true;
}

int Contact::GetFavorite() const
{
    return m_json.value(QStringLiteral("favorite")).toInt();
}

bool Contact::SetFavorite(int value)
{
    m_json.insert(QStringLiteral("favorite"), value);
    return true;
}

QList<ContactEntry> Contact::Entries(const char *list, const char *valueKey) const
{
    QList<ContactEntry> entries;
    // No element is skipped, not even a malformed one, so positions here match the stored array.
    // RemoveEntry relies on that when it passes an index to RemoveAt.
    for (const QJsonValue &value : m_json.value(QLatin1String(list)).toArray()) {
        const QJsonObject entry = value.toObject();
        entries.append(ContactEntry { entry.value(QStringLiteral("type")).toString(),
            entry.value(QLatin1String(valueKey)).toString() });
    }
    return entries;
}

bool Contact::AddEntry(const char *list, const char *valueKey, const ContactEntry &entry)
{
    // Blank values are refused, but an accepted value is stored as given, with its outer spaces.
    if (entry.value.trimmed().isEmpty())
        return false;
    QJsonArray array = m_json.value(QLatin1String(list)).toArray();
    array.append(QJsonObject {
        { QStringLiteral("type"), entry.kind }, { QLatin1String(valueKey), entry.value } });
    // The array above is a copy, so the change counts only once it is put back.
    m_json.insert(QLatin1String(list), array);
    return true;
}

bool Contact::RemoveEntry(const char *list, const char *valueKey, const ContactEntry &entry)
{
    const QList<ContactEntry> entries = Entries(list, valueKey);
    // An exact match wins. Otherwise the first entry with the same value goes: with work/100 and
    // home/100 stored, removing mobile/100 removes work/100.
    int index = entries.indexOf(entry);
    if (index < 0) {
        // The kind may have been written differently; the value decides.
        for (int i = 0; i < entries.size() && index < 0; ++i)
            index = entries.at(i).value == entry.value ? i : -1;
    }
    // With no match the index is still -1, which RemoveAt turns down with false.
    return RemoveAt(list, index);
}

bool Contact::RemovePhone(const ContactEntry &entry)
{
    return RemoveEntry("phones", "phone", entry);
}

bool Contact::RemoveEmail(const ContactEntry &entry)
{
    return RemoveEntry("emails", "email", entry);
}

bool Contact::RemoveAt(const char *list, int index)
{
    QJsonArray array = m_json.value(QLatin1String(list)).toArray();
    if (index < 0 || index >= array.size())
        return false;
    array.removeAt(index);
    m_json.insert(QLatin1String(list), array);
    return true;
}

QStringList Contact::GetSipIds() const
{
    QStringList ids;
    for (const QJsonValue &value : m_json.value(QStringLiteral("sipIds")).toArray())
        ids.append(value.toString());
    return ids;
}

bool Contact::AddSipId(const QString &sipId)
{
    if (sipId.trimmed().isEmpty())
        return false;
    QJsonArray array = m_json.value(QStringLiteral("sipIds")).toArray();
    array.append(sipId);
    m_json.insert(QStringLiteral("sipIds"), array);
    return true;
}

bool Contact::RemoveSipId(const QString &sipId)
{
    // Removes the first match only; a second copy of the same id stays.
    return RemoveAt("sipIds", GetSipIds().indexOf(sipId));
}

void Contact::Save()
{
    if (!m_link) {
        qCWarning(lcChatContacts) << "contact saved without a session";
        return;
    }
    // Read before sending, because the reply fills in the id and the contact would no longer look
    // new.
    const bool isNew = GetId().isEmpty();
    m_link->Send(QStringLiteral("contacts.save"),
        QJsonObject { { QStringLiteral("contact"), m_json } }, this,
        [this, isNew](const ServiceReply &reply) {
            if (!reply.ok()) {
                qCWarning(lcChatContacts) << "contact not saved:" << reply.error << reply.text;
                return;
            }
            const QJsonObject stored = reply.data.toObject();
            {
                // Apply's signals are held back so that one save is announced once, by added or
                // changed below. That signal comes even if the stored JSON equals the local one.
                const QSignalBlocker blocker(this);
                Apply(stored);
            }
            if (isNew)
                emit added(GetId());
            else
                emit changed();
        });
}

void Contact::Delete()
{
    const QString id = GetId();
    if (id.isEmpty() || !m_link) {
        // Nothing to ask the service for. The signal still comes from the event loop, after Delete
        // has returned, as it would with a reply.
        QTimer::singleShot(0, this, [this] { MarkRemoved(); });
        return;
    }
    m_link->Send(QStringLiteral("contacts.delete"), QJsonObject { { QStringLiteral("id"), id } },
        this, [this](const ServiceReply &reply) {
            // A contact the service no longer knows is as good as deleted, so it is reported as
            // removed too.
            if (reply.ok() || reply.error == ErrorNotFound)
                MarkRemoved();
            else
                qCWarning(lcChatContacts) << "contact not deleted:" << reply.error << reply.text;
        });
}

void Contact::MarkRemoved()
{
    // The delete reply and the service's push can both lead here; the flag lets the first one
    // through.
    if (m_removed)
        return;
    m_removed = true;
    emit removed();
}

IAvatarPtr Contact::GetAvatar(int size) const
{
    const QString avatarId = Text("avatarId");
    if (avatarId.isEmpty() || !m_link)
        return {};
    // One avatar per size: the index operator adds an empty slot for a new size, and the reference
    // lets the code below fill it in place.
    IAvatarPtr &avatar = m_avatars[size];
    if (!avatar)
        avatar = IAvatarPtr(
            new misc::PersonalAvatar(m_link->Self(), avatarId, size, m_link->AvatarsPath()));
    return avatar;
}

bool Contact::SetAvatar(const QString &path)
{
    // The upload is committed under the contact's id, so an unsaved contact cannot have one. A
    // running upload is not replaced.
    if (GetId().isEmpty() || !m_link || (m_upload && m_upload->IsRunning()))
        return false;
    delete m_upload;
    m_upload = new AvatarUpload(m_link, QStringLiteral("contacts.avatar.commit"),
        QJsonObject { { QStringLiteral("id"), GetId() } }, this);
    // Connected before Start, so an end reported from within Start is not missed.
    connect(m_upload, &AvatarUpload::finished, this, &Contact::OnUploadFinished);
    return m_upload->Start(path);
}

void Contact::OnUploadFinished(bool ok, const QJsonValue &data)
{
    if (!ok) {
        qCWarning(lcChatContacts) << "contact avatar not stored";
        return;
    }
    // The commit answers with the contact's JSON; its new avatarId makes Apply drop the old
    // avatars and emit avatarChanged.
    Apply(data.toObject());
}

void Contact::RemoveAvatar()
{
    if (GetId().isEmpty() || !m_link)
        return;
    m_link->Send(QStringLiteral("contacts.avatar.remove"),
        QJsonObject { { QStringLiteral("id"), GetId() } }, this, [this](const ServiceReply &reply) {
            if (reply.ok())
                Apply(reply.data.toObject());
        });
}

} // namespace ks::chat::impl
