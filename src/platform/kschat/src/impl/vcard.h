/*
 * Describes the card that a user owns and shows to callers. Names and the avatar id are stored
 * here, while e-mail, department, job and numbers are read from the PbxInfo at each call, so they
 * need no copy kept in step.
 */
#pragma once

#include "impl/link.h"
#include "impl/pbxinfo.h"
#include "kschat/ivcard.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

namespace ks::chat::impl {

/// The card of a user, built from the user's JSON.
class VCard final : public IVCard
{
    Q_OBJECT

public:
    explicit VCard(Link *link);

    void Update(const QJsonObject &user);
    // Set once by User::Create, before the first Update.
    void SetUser(const IUserPtr &user) { m_user = user; }

    qint64 GetId() const override { return m_id; }
    QString GetAccount() const override { return m_account; }
    QString GetFirstName() const override { return m_firstName; }
    QString GetLastName() const override { return m_lastName; }
    QString GetName() const override;
    QString GetEmail() const override { return m_pbx->GetEmail(); }
    QString GetDepartment() const override { return m_pbx->GetDepartment(); }
    QString GetJobTitle() const override { return m_pbx->GetJobTitle(); }
    QString GetInternalNumber() const override { return m_pbx->GetExtension(); }
    QString GetExtraText() const override { return m_extraText; }
    QString GetMobileNumber() const override { return m_pbx->GetMobileNumber(); }
    QStringList GetSipIds() const override { return m_pbx->GetSipIds(); }
    QList<LineInfo> GetLines() const override { return m_pbx->GetNumbers(); }
    QString GetAvatarId() const override { return m_avatarId; }
    IAvatarPtr GetAvatar(int size) const override;
    IPBXInfoPtr GetPbxInfo() const override { return m_pbx; }
    // Null once the user has been destroyed, even if the card is still held.
    IUserPtr GetUser() const override { return m_user.toStrongRef(); }
    bool IsOutgoingLineChanging() const override { return m_lineChanging; }
    QString GetPendingOutgoingLine() const override { return m_pendingLine; }

private:
    void RequestOutgoingLine(const QString &line);

    QPointer<Link> m_link;
    // Weak because the user owns the card; a strong pointer back would keep both alive for ever.
    QWeakPointer<IUser> m_user;
    QSharedPointer<PbxInfo> m_pbx;
    qint64 m_id = 0;
    QString m_account;
    QString m_firstName;
    QString m_lastName;
    QString m_avatarId;
    QString m_extraText;
    // Set together with m_lineChanging while a line request is unanswered, and used to tell the
    // latest request's reply from older ones.
    QString m_pendingLine;
    bool m_lineChanging = false;
    // Avatars by size, filled on demand by the const GetAvatar, hence mutable.
    mutable QMap<int, IAvatarPtr> m_avatars;
};

} // namespace ks::chat::impl
