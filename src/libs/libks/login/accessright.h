#pragma once

namespace ks::login {

/// The features a user may be allowed; the value is the right's number.
enum class AccessRight {
    BalanceView = 0,
    BalanceReplenishment = 1,
    CallRecordListening = 2,
    CallRecordManager = 3,
    AvatarChange = 4,
    ReceivingCallMeansChange = 5,
    OutgoingNumberChange = 6,
    FaxCreation = 7,
    ExternalAddressBookView = 8,
    ExternalAddressBookEdit = 9,
    ExternalAddressBookDelete = 10,
    PaidServicesAccess = 11,
    PromoAddProfileShow = 12,
    ChatAccess = 13,
    SmsMailingAccess = 14,
};

} // namespace ks::login
