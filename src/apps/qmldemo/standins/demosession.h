#pragma once

#include <QtCore/QString>

#include "kschat/types.h"

namespace standins {

/// A person who signs in to the process's simulated chat service.
struct ServicePerson
{
    QString account;
    QString sipId;
    qint64 userId = 0;
    QString firstName;
    QString lastName;
};

/// Adds the person's account to the service.
void AddToService(const ServicePerson &person);
/// Adds a user others see, who never signs in.
void AddUserToService(const QString &account, const QString &firstName, const QString &lastName);
/// A session of the service signed in as the person (added before), its profile cached in
/// cacheFolder; null when it was not online in time.
ks::chat::ISessionPtr SignInToService(const QString &cacheFolder, const ServicePerson &person);

} // namespace standins
