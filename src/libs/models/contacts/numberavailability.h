#pragma once

#include <QtCore/QString>

#include <functional>

namespace Models {

/// Whether an SMS or a fax may go to a number, by the user's rights and the chat profile's
/// features; a part left empty denies.
struct NumberAvailability
{
    std::function<bool(int right)> hasAccessRight;
    std::function<bool(int feature)> hasChatFeature;

    /// An outside phone number, with the right to chat.
    bool sms(const QString &number) const;
    /// An outside phone number, with the rights to chat and to send faxes and the profile's
    /// SMS-and-fax feature.
    bool fax(const QString &number) const;
};

} // namespace Models
