/*
 * Holds the personal part of a user's JSON and passes the phone data on to a PbxInfo object.
 * Update compares the new values with the old ones before it stores them, then signals what
 * differs. A line chosen through the PbxInfo comes back here and is sent to the service as a
 * request.
 */
#include "impl/vcard.h"

#include "kschat/misc/avatar.h"

namespace ks::chat::impl {

VCard::VCard(Link *link)
    : m_link(link)
    , m_pbx(QSharedPointer<PbxInfo>::create())
{
    m_pbx->SetLineSetter([this](const QString &line) { RequestOutgoingLine(line); });
    connect(m_pbx.data(), &IPBXInfo::changed, this, &IVCard::changed);
}

QString VCard::GetName() const
{
    // Trimming covers a missing half: a first name "Ann" with no last name gives "Ann", not "Ann
    // ".
    return (m_firstName + QLatin1Char(' ') + m_lastName).trimmed();
}

void VCard::Update(const QJsonObject &user)
{
    const qint64 id = qint64(user.value(QStringLiteral("vcardId")).toDouble());
    const QString account = user.value(QStringLiteral("account")).toString();
    const QString first = user.value(QStringLiteral("firstName")).toString();
    const QString last = user.value(QStringLiteral("lastName")).toString();
    const QString avatarId = user.value(QStringLiteral("avatarId")).toString();
    const QString extra = user.value(QStringLiteral("extraText")).toString();
    const bool fieldsChanged = id != m_id || account != m_account || first != m_firstName ||
        last != m_lastName || extra != m_extraText;
    const bool avatarChanged = avatarId != m_avatarId;
    m_id = id;
    m_account = account;
    m_firstName = first;
    m_lastName = last;
    m_extraText = extra;
    m_avatarId = avatarId;
    // The cached avatars were made for the old id; handles already given out stay with their
    // holders.
    if (avatarChanged)
        m_avatars.clear();
    const QJsonObject pbx = user.value(QStringLiteral("pbx")).toObject();
    // Must be compared before the PbxInfo is updated, or the two would no longer differ.
    const bool pbxChanged = pbx != m_pbx->ToJson();
    m_pbx->Update(pbx); // its changed is ours as well
    if (!pbxChanged && fieldsChanged)
        emit changed();
    if (avatarChanged)
        emit this->avatarChanged();
}

IAvatarPtr VCard::GetAvatar(int size) const
{
    // A null result means that the user has no avatar or the link is gone.
    if (m_avatarId.isEmpty() || !m_link)
        return {};
    IAvatarPtr &avatar = m_avatars[size];
    if (!avatar)
        avatar =
            IAvatarPtr(new misc::Avatar(m_link->Self(), m_avatarId, size, m_link->AvatarsPath()));
    return avatar;
}

void VCard::RequestOutgoingLine(const QString &line)
{
    if (!m_link || !m_link->IsOnline()) {
        emit outgoingLineChangeFailed(line, ErrorUnavailable, QStringLiteral("offline"));
        return;
    }
    m_lineChanging = true;
    m_pendingLine = line;
    emit outgoingLineChangeStarted(line);
    m_link->Send(QStringLiteral("pbx.outgoing"), QJsonObject { { QStringLiteral("line"), line } },
        this, [this, line](const ServiceReply &reply) {
            // If line A and then line B are requested, the reply for A is dropped here and the one
            // for B ends the change.
            if (line != m_pendingLine)
                return; // a later request took over
            m_lineChanging = false;
            m_pendingLine.clear();
            if (!reply.ok())
                emit outgoingLineChangeFailed(line, reply.error, reply.text);
            else
                emit changed();
        });
}

} // namespace ks::chat::impl
