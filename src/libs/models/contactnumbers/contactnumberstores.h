#pragma once

#include <QtPromise/QtPromise>

#include "models/contactnumbers/contactnumberdto.h"
#include "models/contactnumbers/contactrecords.h"

namespace Models {

/// The valid numbers of the user's personal contacts, one row each, sorted; read anew on
/// every call. Call on a thread with an event loop: the rows are built there.
class PersonalContactStore
{
public:
    QtPromise::QPromise<QList<ContactNumberDto>> numbers() const;
    static QList<ContactNumberDto> rows(const PersonalContactList &contacts);
};

/// The numbers on the company users' cards, one row each, sorted; read anew on every call.
class UserStore
{
public:
    QtPromise::QPromise<QList<ContactNumberDto>> numbers() const;
    static QList<ContactNumberDto> rows(const UserList &users);
};

} // namespace Models
