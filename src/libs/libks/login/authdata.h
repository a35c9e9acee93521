/*
 * Carries one SIP ID with its password as a value type that Qt's properties, variants and queued
 * signals can handle.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::login {

/// One SIP account the virtual PBX offers the user.
class LIBKS_EXPORT AuthData
{
    Q_GADGET
    Q_PROPERTY(QString sipId MEMBER sipId)
    Q_PROPERTY(QString password MEMBER password)

public:
    QString sipId;
    QString password;

    bool operator==(const AuthData &other) const
    {
        return sipId == other.sipId && password == other.password;
    }
};

using AuthDataList = QList<AuthData>;

} // namespace ks::login

// Has to stand outside the namespace and after the complete class, because it specialises a Qt
// template.
Q_DECLARE_METATYPE(ks::login::AuthData)
