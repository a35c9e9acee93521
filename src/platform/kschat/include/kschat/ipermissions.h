#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// The user's named permissions of the virtual PBX.
class KSCHAT_EXPORT IPermissions : public QObject
{
    Q_OBJECT

public:
    ~IPermissions() override = default;

    /// Whether the permission (optionally narrowed to a scope) is granted.
    virtual bool HasPermission(const QString &name, const QString &scope = QString()) const = 0;
    /// True when the set also decides the chat and SMS-mailing service rights.
    virtual bool HasServiceRights() const = 0;
    virtual QStringList GetPermissions() const = 0;

signals:
    void changed();
};

} // namespace ks::chat
