/*
 * Translates presence between chat status codes and ContactStatus::Type case by case, since the
 * two are numbered differently.
 */
#include "models/contactnumbers/contactstatus.h"

#include "webapi/apirecords/servicerecords.h"

namespace Models {

ContactStatus::Type ContactStatus::fromChatStatusCode(int code)
{
    // Code 3 is Online while the enumerator 3 is Occupied, so a cast would give the wrong
    // presence.
    switch (code) {
    case 1:
        return Offline;
    case 7:
        return Away;
    case 8:
        return Occupied;
    case 3:
        return Online;
    default:
        return Undefined;
    }
}

ContactStatus ContactStatus::fromApiStatus(const ChatApi::Status &status)
{
    // Filled by position: depends on the field order text, lastSeen, type.
    return { status.text, status.lastSeen, fromChatStatusCode(status.type) };
}

int ContactStatus::toChatStatusCode(const ContactStatus &status)
{
    switch (status.type) {
    case Offline:
        return 1;
    case Away:
        return 7;
    case Occupied:
        return 8;
    case Online:
        return 3;
    default:
        return -1;
    }
}

} // namespace Models
