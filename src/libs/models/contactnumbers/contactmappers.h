#pragma once

#include <QtPromise/QtPromise>

#include "models/contactnumbers/contactrecords.h"

class QSqlRecord;

namespace Models {

/// Reads the user's personal contacts from the chat database, one record per row.
class PersonalContactMapper
{
public:
    /// Rejects as the storage does when it is not ready or the query fails.
    QtPromise::QPromise<PersonalContactList> findAll() const;
    /// One row as a record; missing columns and broken JSON give empty values.
    static QSharedPointer<const PersonalContact> read(const QSqlRecord &record);
};

/// Reads the company's users that are not deleted, with their cards, ordered by name.
class UserDataMapper
{
public:
    QtPromise::QPromise<UserList> findAll() const;
    static QSharedPointer<const User> read(const QSqlRecord &record);
};

} // namespace Models
