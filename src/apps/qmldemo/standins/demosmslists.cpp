/*
 * Supplies the fixed JSON that CannedApiEnvironment gives for SMS mailing-list requests. The
 * answer function chooses by path and body alone and keeps nothing between requests, so repeating
 * a request repeats its answer.
 */
#include "standins/demosmslists.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace demo {

namespace {

// Fixed times of a past year keep the pictures the same whenever they are drawn.
QString at(int month, int day, int hour, int minute)
{
    // Milliseconds since the epoch, as a decimal string. The time is taken as local, so the number
    // depends on the machine's time zone while the local clock time stays the same.
    return QString::number(
        QDateTime(QDate(2025, month, day), QTime(hour, minute)).toMSecsSinceEpoch());
}

QJsonObject message(const QString &sid, const QString &account, const QString &text,
    const QString &time, int delivered, int failed)
{
    // The total is derived: 2 delivered and 1 failed give 3, the size of the first list's numbers.
    return { { "sid", sid }, { "account", account }, { "text", text }, { "state", "done" },
        { "stime", time }, { "sentCount", 0 }, { "deliveredCount", delivered },
        { "totalCount", delivered + failed }, { "failedCount", failed } };
}

// Shared by the list's lastMessage and the history, so both show the same message.
QJsonObject firstListNewest()
{
    return message(QStringLiteral("s-2"), QStringLiteral("sms-1"),
        QStringLiteral("Скидка 20% на все тарифы до конца месяца. Подробности у вашего менеджера."),
        at(3, 14, 10, 30), 2, 1);
}

QJsonArray lists()
{
    const QJsonArray numbers { "79161234567", "79031112233", "79265554433" };
    // Each numbersCount is written by hand and has to match its numbers array. The third list has
    // an empty lastMessage, the case of a list without messages.
    return {
        QJsonObject { { "account", "sms-1" }, { "topic", "Клиенты VIP" },
            { "stime", at(3, 1, 9, 0) }, { "numbers", numbers }, { "numbersCount", 3 },
            { "lastMessage", firstListNewest() } },
        QJsonObject { { "account", "sms-2" }, { "topic", "Партнёры" },
            { "stime", at(2, 20, 12, 0) }, { "numbers", QJsonArray { "79161234567" } },
            { "numbersCount", 1 },
            { "lastMessage",
                message(QStringLiteral("s-3"), QStringLiteral("sms-2"),
                    QStringLiteral("Встреча переносится на пятницу"), at(3, 10, 16, 45), 1, 0) } },
        QJsonObject { { "account", "sms-3" }, { "topic", "Сотрудники склада" },
            { "stime", at(3, 5, 8, 15) }, { "numbers", QJsonArray { "79031112233" } },
            { "numbersCount", 1 }, { "lastMessage", QJsonObject() } },
    };
}

QJsonValue answer(const QString &path, const QJsonObject &body)
{
    const QString account = body.value(QStringLiteral("account")).toString();
    if (path == QLatin1String("/smslist/get")) {
        // One page holds every list; a later page is empty.
        if (body.contains(QStringLiteral("beforeTime")) &&
            body.value(QStringLiteral("beforeTime")).toInteger() > 0 &&
            body.value(QStringLiteral("beforeTime")).toInteger() <= at(3, 14, 10, 30).toLongLong())
            return QJsonObject { { "smslists", QJsonArray() } };
        // Reached without beforeTime, with 0, or with a time later than 14 March 10:30, the newest
        // message. A beforeTime of 10 March 16:45 gets the empty page above.
        return QJsonObject { { "smslists", lists() } };
    }
    if (path == QLatin1String("/smslist/history/get")) {
        // The mere presence of beforeSid, whatever its value, means a later page, so paging ends
        // after the first.
        if (account != QLatin1String("sms-1") || body.contains(QStringLiteral("beforeSid")))
            return QJsonObject { { "messages", QJsonArray() } };
        // Oldest first: 1 March, then 14 March.
        return QJsonObject { { "messages",
            QJsonArray {
                message(QStringLiteral("s-1"), account,
                    QStringLiteral("Мы открыли новый офис на Тверской, 12"), at(3, 1, 9, 5), 3, 0),
                firstListNewest() } } };
    }
    // Does not look at the body. Two delivered and one lost agree with the counts of s-2.
    if (path == QLatin1String("/smslist/getResults"))
        return QJsonObject { { "state", "done" },
            { "results",
                QJsonArray { QJsonObject { { "number", "79161234567" }, { "state", "delivered" } },
                    QJsonObject { { "number", "79031112233" }, { "state", "delivered" } },
                    QJsonObject { { "number", "79265554433" }, { "state", "lost" } } } } };
    // An unknown path gets an empty object, not an error.
    return QJsonObject();
}

} // namespace

DemoSmsEnvironment::DemoSmsEnvironment(QObject *parent)
    : CannedApiEnvironment(QStringLiteral("http://sms.demo.invalid"), answer, parent)
{
}

} // namespace demo
