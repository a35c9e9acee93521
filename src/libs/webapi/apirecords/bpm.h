#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// Who wrote a ticket or a comment.
struct KSWEBAPI_EXPORT BpmAuthor
{
    QString memberId;
    QString abonentId;
    QString accountId;
    QString fullName;
    QString phone;
    QString email;

    bool operator==(const BpmAuthor &o) const;
    bool operator!=(const BpmAuthor &o) const { return !(*this == o); }
};

/// Contact details given with a ticket or a comment.
struct KSWEBAPI_EXPORT BpmContact
{
    QString fullName;
    QString email;
    QString phone;

    bool operator==(const BpmContact &o) const;
    bool operator!=(const BpmContact &o) const { return !(*this == o); }
};

/// An attachment, fetched from `sourceUrl`.
struct KSWEBAPI_EXPORT BpmFile
{
    QString attachId;
    QString fileId;
    QString filename;
    QString sourceUrl;
    qint64 size = 0; // bytes; -1 when the service gives none

    bool operator==(const BpmFile &o) const;
    bool operator!=(const BpmFile &o) const { return !(*this == o); }
};

/// One comment of a ticket's thread.
struct KSWEBAPI_EXPORT BpmMessage
{
    QString commentId;
    QString message;
    QDateTime createdDate;
    BpmAuthor createdBy;
    BpmContact contacts;
    QList<BpmFile> attachments;
    QString displayText; // the conversation screen's own text; not read, not compared

    bool operator==(const BpmMessage &o) const;
    bool operator!=(const BpmMessage &o) const { return !(*this == o); }
};

/// A ticket as the list shows it.
struct KSWEBAPI_EXPORT BpmTicket
{
    QString ticketId;
    QString categoryId; // a key of the categories dictionary
    QDateTime createdDate;
    QDateTime updatedDate;
    QDateTime closeDate;
    QString subject;
    QString number; // what the user is shown
    QString status; // a key of the statuses dictionary
    bool viewed = false;

    bool operator==(const BpmTicket &o) const;
    bool operator!=(const BpmTicket &o) const { return !(*this == o); }
};

/// A ticket with its request, author, contacts, attachments and comments.
struct KSWEBAPI_EXPORT BpmExtendedTicket : BpmTicket
{
    QString message;
    BpmAuthor createdBy;
    BpmContact contacts;
    QList<BpmFile> attachments;
    QList<BpmMessage> comments;

    bool operator==(const BpmExtendedTicket &o) const;
    bool operator!=(const BpmExtendedTicket &o) const { return !(*this == o); }
};

/// Identifier to display name: the ticket categories or the ticket statuses.
struct KSWEBAPI_EXPORT BpmDictionary
{
    QHash<QString, QString> items;

    bool operator==(const BpmDictionary &o) const { return items == o.items; }
    bool operator!=(const BpmDictionary &o) const { return !(*this == o); }
};

} // namespace ChatApi
