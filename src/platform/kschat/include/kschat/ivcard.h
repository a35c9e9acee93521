#pragma once

#include "kschat/cardrecords.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// The card of a company user (or of the signed-in user).
class KSCHAT_EXPORT IVCard : public QObject
{
    Q_OBJECT

public:
    ~IVCard() override = default;

    virtual qint64 GetId() const = 0;
    virtual QString GetAccount() const = 0;
    virtual QString GetFirstName() const = 0;
    virtual QString GetLastName() const = 0;
    /// First and last name joined by a space, trimmed.
    virtual QString GetName() const = 0;
    virtual QString GetEmail() const = 0;
    virtual QString GetDepartment() const = 0;
    virtual QString GetJobTitle() const = 0;
    virtual QString GetInternalNumber() const = 0;
    virtual QString GetExtraText() const = 0;
    virtual QString GetMobileNumber() const = 0;
    virtual QStringList GetSipIds() const = 0;
    virtual QList<LineInfo> GetLines() const = 0;
    virtual QString GetAvatarId() const = 0;
    virtual IAvatarPtr GetAvatar(int size) const = 0;
    virtual IPBXInfoPtr GetPbxInfo() const = 0;
    /// The user the card belongs to; null for a card without user object.
    virtual IUserPtr GetUser() const = 0;
    virtual bool IsOutgoingLineChanging() const = 0;
    virtual QString GetPendingOutgoingLine() const = 0;

signals:
    void changed();
    void avatarChanged();
    void outgoingLineChangeStarted(const QString &line);
    void outgoingLineChangeFailed(const QString &line, int error, const QString &errorDescription);
};

} // namespace ks::chat
