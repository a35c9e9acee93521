#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::chat {
class ISession;
}

namespace ks::settings {

/// What the settings need of the client's login: the chosen account, the chat session and
/// the moments the login reaches. The login object (or an adapter over it) implements it.
class LIBKS_EXPORT ISettingsLogin : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The account chosen for this sign-in; empty while none is.
    virtual QString account() const = 0;
    /// The SIP identity signed in; empty while none is.
    virtual QString sipIdentity() const = 0;
    /// Null while no chat session exists.
    virtual QSharedPointer<ks::chat::ISession> chatSession() const = 0;

signals:
    /// Once, when the service logins have initialised; always before `registered`.
    void ready();
    void registered();
    void chatAuthorized();
    void chatUnauthorized();
};

} // namespace ks::settings
