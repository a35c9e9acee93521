#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

namespace ks::chat {

/// A phone or e-mail entry of a personal contact: a kind text ("mobile", "home", "work",
/// "main", "homefax", "workfax", "other") and the value.
struct KSCHAT_EXPORT ContactEntry
{
    QString kind;
    QString value;

    friend bool operator==(const ContactEntry &a, const ContactEntry &b)
    {
        return a.kind == b.kind && a.value == b.value;
    }
};

/// A line of a company user's card: order key, number, type ("tel", "fmc" or "sip") and kind.
struct KSCHAT_EXPORT LineInfo
{
    /// The kind of the user's own lines; other kinds are lines the user only shares.
    static constexpr int kOwnLine = 1;

    int order = 0;
    QString number;
    QString type;
    int kind = kOwnLine;

    friend bool operator==(const LineInfo &a, const LineInfo &b)
    {
        return a.order == b.order && a.number == b.number && a.type == b.type && a.kind == b.kind;
    }
};

/// One schedule entry of a phone line. Types: 0 none, 1 every day, 2 working days,
/// 3 non-working days, 4 one date, 5..11 Monday..Sunday.
struct KSCHAT_EXPORT ScheduleItem
{
    int type = 0;
    QTime start;
    QTime end;
    QDate date;

    friend bool operator==(const ScheduleItem &a, const ScheduleItem &b)
    {
        return a.type == b.type && a.start == b.start && a.end == b.end && a.date == b.date;
    }
};

/// A line that takes the user's incoming calls.
struct KSCHAT_EXPORT PhoneLine
{
    int state = 0; // 1 active
    int waitTime = 0; // seconds; 0 not set
    int id = 0;
    QString name; // number or "sip:" address
    QString protocol;
    QDateTime since;
    QDateTime till;
    QList<ScheduleItem> schedule;

    friend bool operator==(const PhoneLine &a, const PhoneLine &b)
    {
        return a.state == b.state && a.waitTime == b.waitTime && a.id == b.id && a.name == b.name &&
            a.protocol == b.protocol && a.since == b.since && a.till == b.till &&
            a.schedule == b.schedule;
    }
};

/// A number the user may call out from.
struct KSCHAT_EXPORT OutgoingLine
{
    QString number;
    int id = 0;
    QString comment;
    QString name;
    QString region; // "sip-uac", "toll-free" or the number's region

    friend bool operator==(const OutgoingLine &a, const OutgoingLine &b)
    {
        return a.number == b.number && a.id == b.id && a.comment == b.comment && a.name == b.name &&
            a.region == b.region;
    }
};

} // namespace ks::chat
