#pragma once

#include <QtCore/QString>

namespace Models {

/// A first and last name as the chat database keeps them.
struct PersonName
{
    QString firstName;
    QString lastName;

    /// First name, one space, last name; the space stays when the last name is empty.
    QString text() const { return firstName + QLatin1Char(' ') + lastName; }
    /// The address book's initials of the display text.
    QString initials() const;
    /// The address book's name order over the display texts.
    bool operator<(const PersonName &other) const;
    bool operator==(const PersonName &other) const
    {
        return firstName == other.firstName && lastName == other.lastName;
    }
};

} // namespace Models
