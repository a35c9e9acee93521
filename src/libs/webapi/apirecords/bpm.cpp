#include "webapi/apirecords/bpm.h"

#include <tuple>

namespace ChatApi {

bool BpmAuthor::operator==(const BpmAuthor &o) const
{
    return std::tie(memberId, abonentId, accountId, fullName, phone, email) ==
        std::tie(o.memberId, o.abonentId, o.accountId, o.fullName, o.phone, o.email);
}

bool BpmContact::operator==(const BpmContact &o) const
{
    return std::tie(fullName, email, phone) == std::tie(o.fullName, o.email, o.phone);
}

bool BpmFile::operator==(const BpmFile &o) const
{
    return std::tie(attachId, fileId, filename, sourceUrl, size) ==
        std::tie(o.attachId, o.fileId, o.filename, o.sourceUrl, o.size);
}

bool BpmMessage::operator==(const BpmMessage &o) const
{
    // The screen's own text does not make a comment a different one.
    return std::tie(commentId, createdDate, message, createdBy, contacts, attachments) ==
        std::tie(o.commentId, o.createdDate, o.message, o.createdBy, o.contacts, o.attachments);
}

bool BpmTicket::operator==(const BpmTicket &o) const
{
    return std::tie(ticketId, categoryId, createdDate, updatedDate, closeDate, subject, number,
               status, viewed) ==
        std::tie(o.ticketId, o.categoryId, o.createdDate, o.updatedDate, o.closeDate, o.subject,
            o.number, o.status, o.viewed);
}

bool BpmExtendedTicket::operator==(const BpmExtendedTicket &o) const
{
    return BpmTicket::operator==(o) &&
        std::tie(message, createdBy, contacts, attachments, comments) ==
        std::tie(o.message, o.createdBy, o.contacts, o.attachments, o.comments);
}

} // namespace ChatApi
