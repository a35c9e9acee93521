/*
 * Turns the user and room records into the JSON objects that ServiceState keeps in its users and
 * rooms maps. Both functions are pure conversions: they read one record and touch no shared state.
 * A user's JSON nests the contact and telephony data under "pbx" and puts presence beside it,
 * while a room's JSON is flat.
 */
#include "service/servicestate.h"

#include <QtCore/QJsonArray>

namespace ks::chat {

QJsonObject UserToJson(const test::UserRecord &user)
{
    QJsonArray numbers;
    // Every number takes calls at first, in the order given.
    QJsonArray receiving;
    for (const LineInfo &line : user.lines) {
        // Each line is written twice under different keys: order 2 with number "101" gives id 2
        // and name "101" here, and order 2 and number "101" in the entry below. Both arrays keep
        // the order of user.lines.
        receiving.append(QJsonObject { { QStringLiteral("state"), 1 },
            { QStringLiteral("wait_sec"), 0 }, { QStringLiteral("id"), line.order },
            { QStringLiteral("name"), line.number }, { QStringLiteral("protocol"), line.type } });
        numbers.append(QJsonObject { { QStringLiteral("number"), line.number },
            { QStringLiteral("protocol"), line.type }, { QStringLiteral("order"), line.order },
            { QStringLiteral("wait_sec"), 0 }, { QStringLiteral("status"), 1 },
            { QStringLiteral("kind"), line.kind } });
    }
    // Trimming removes the joining space when one part is empty, so an empty first name with "Lee"
    // gives "Lee", not " Lee".
    const QString name = (user.firstName + QLatin1Char(' ') + user.lastName).trimmed();
    QJsonObject general { { QStringLiteral("id"), user.userId }, { QStringLiteral("name"), name },
        { QStringLiteral("email"), user.email }, { QStringLiteral("department"), user.department },
        { QStringLiteral("position"), user.jobTitle }, { QStringLiteral("mobile"), user.mobile },
        { QStringLiteral("sipIds"), QJsonArray::fromStringList(user.sipIds) } };
    QJsonObject telephony { { QStringLiteral("extension"), user.extension },
        { QStringLiteral("outgoingline"), user.outgoingLine },
        { QStringLiteral("numbers"), numbers }, { QStringLiteral("scheme"), 0 },
        { QStringLiteral("lines"), receiving } };
    // An unset lastSeen is sent as 0, so the key is present for every user.
    QJsonObject status { { QStringLiteral("code"), user.status },
        { QStringLiteral("text"), user.statusText },
        { QStringLiteral("lastSeen"),
            user.lastSeen.isValid() ? user.lastSeen.toMSecsSinceEpoch() : qint64(0) } };
    // The one userId fills "userId", "vcardId" and the "id" inside "general", so the three agree.
    return QJsonObject { { QStringLiteral("account"), user.account },
        { QStringLiteral("userId"), user.userId }, { QStringLiteral("vcardId"), user.userId },
        { QStringLiteral("firstName"), user.firstName },
        { QStringLiteral("lastName"), user.lastName },
        { QStringLiteral("avatarId"), user.avatarId }, { QStringLiteral("deleted"), user.deleted },
        { QStringLiteral("chatAvailable"), user.chatAvailable },
        { QStringLiteral("pbx"),
            QJsonObject { { QStringLiteral("general"), general },
                { QStringLiteral("telephony"), telephony } } },
        { QStringLiteral("status"), status } };
}

QJsonObject RoomToJson(const test::RoomRecord &room)
{
    return QJsonObject { { QStringLiteral("account"), room.account },
        { QStringLiteral("name"), room.name }, { QStringLiteral("number"), room.number },
        { QStringLiteral("participants"), room.participants },
        { QStringLiteral("accessMode"), room.accessMode },
        { QStringLiteral("pinMode"), room.pinMode }, { QStringLiteral("creator"), room.creator },
        { QStringLiteral("members"), QJsonArray::fromStringList(room.members) } };
}

} // namespace ks::chat
