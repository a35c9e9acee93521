/*
 * Decides from the supplied right and feature checks whether a number can get an SMS or a fax, a
 * fax needing everything an SMS does.
 */
#include "models/contacts/numberavailability.h"

#include "libks/addressbook/numbermatching.h"

namespace Models {

namespace {
constexpr int kNumberAvailabilityFaxRight = 7;
constexpr int kNumberAvailabilityChatRight = 13;
constexpr int kNumberAvailabilitySmsFeature = 8;
} // namespace

bool NumberAvailability::sms(const QString &number) const
{
    // Calling an empty std::function throws, so it is tested first.
    return hasAccessRight && hasAccessRight(kNumberAvailabilityChatRight) &&
        ks::addressbook::IsExternalNumber(number);
}

bool NumberAvailability::fax(const QString &number) const
{
    return sms(number) && hasAccessRight(kNumberAvailabilityFaxRight) && hasChatFeature &&
        hasChatFeature(kNumberAvailabilitySmsFeature);
}

} // namespace Models
