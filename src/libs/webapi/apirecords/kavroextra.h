#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <tuple>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// One number of a PBX employee; every field is text as the PBX gives it.
struct KSWEBAPI_EXPORT KavroExtraNumber
{
    QString number;
    QString protocol;
    QString order;
    QString waitSec;
    QString status;

    bool operator==(const KavroExtraNumber &o) const
    {
        return std::tie(number, protocol, order, waitSec, status) ==
            std::tie(o.number, o.protocol, o.order, o.waitSec, o.status);
    }
    bool operator!=(const KavroExtraNumber &o) const { return !(*this == o); }
};

/// Who a chat user is in the company.
struct KSWEBAPI_EXPORT KavroExtraGeneral
{
    QString abonentId;
    QString name;
    QString email;
    QString department;
    QString position;
    QList<QString> sipIds;
    QString accessRole;

    bool operator==(const KavroExtraGeneral &o) const
    {
        return std::tie(abonentId, name, email, department, position, sipIds, accessRole) ==
            std::tie(
                o.abonentId, o.name, o.email, o.department, o.position, o.sipIds, o.accessRole);
    }
    bool operator!=(const KavroExtraGeneral &o) const { return !(*this == o); }
};

/// How the PBX reaches a chat user.
struct KSWEBAPI_EXPORT KavroExtraTelephony
{
    QString extension;
    QString outgoingLine;
    QList<KavroExtraNumber> numbers;

    bool operator==(const KavroExtraTelephony &o) const
    {
        return std::tie(extension, outgoingLine, numbers) ==
            std::tie(o.extension, o.outgoingLine, o.numbers);
    }
    bool operator!=(const KavroExtraTelephony &o) const { return !(*this == o); }
};

/// The PBX data the chat storage keeps for a user who is also an employee.
struct KSWEBAPI_EXPORT KavroExtra
{
    KavroExtraGeneral general;
    KavroExtraTelephony telephony;

    bool operator==(const KavroExtra &o) const
    {
        return general == o.general && telephony == o.telephony;
    }
    bool operator!=(const KavroExtra &o) const { return !(*this == o); }
};

} // namespace ChatApi
