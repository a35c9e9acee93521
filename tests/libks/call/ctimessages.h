/*
 * Turns plain fields into a call message for the tests. A test sets the fields it cares about,
 * chains switch events on with With, and Build writes everything as JSON and passes it to the chat
 * library's own JSON reader. The defaults already describe an incoming call in the talking state.
 * Build is const and reads the fields afresh, so one object can be changed and built again to give
 * the next version of the same call.
 */
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPair>

#include "kschat/imessage.h"

namespace calltest {

/// Switch event types as the chat service numbers them.
enum Event : int {
    Create = 1,
    Answer = 2,
    Destroy = 3,
    LinkCreate = 4,
    LinkDestroy = 5,
    HoldEvent = 6,
    RecordStart = 7,
    RecordStop = 8,
};

/// A call message of the recent-calls list for a call the PBX controls, as the chat library
/// reads it from the service.
struct CtiMessage
{
    int callId = 77;
    QString sessionId = QStringLiteral("sess-1");
    int state = 1; // 1 talking, 2 on hold, 3 ended
    bool outgoing = false;
    QString secondCallId = QStringLiteral("78");
    qint64 contextId = 9001;
    QString address = QStringLiteral("sip:74951112233@pbx.kavro.net");
    QString number = QStringLiteral("74951112233");
    bool conference = false;
    bool videoMeeting = false;
    QDateTime start;
    QDateTime answer;
    QDateTime end;
    /// (sequence, type) in any order.
    QList<QPair<int, int>> events;

    // Returns the object itself so that events chain, as in With(1, Create).With(2, Answer).
    // Nothing is sorted or merged: order and duplicates reach the JSON as given.
    CtiMessage &With(int sequence, int type)
    {
        events.append({ sequence, type });
        return *this;
    }

    ks::chat::IMessagePtr Build() const
    {
        QJsonObject call { { QStringLiteral("callId"), callId },
            { QStringLiteral("sessionId"), sessionId }, { QStringLiteral("state"), state },
            { QStringLiteral("outgoing"), outgoing },
            { QStringLiteral("secondCallId"), secondCallId },
            { QStringLiteral("contextId"), double(contextId) },
            { QStringLiteral("conference"), conference },
            { QStringLiteral("remote"),
                QJsonObject { { QStringLiteral("address"), address },
                    { QStringLiteral("number"), number } } } };
        // The key is left out entirely for an ordinary call, not written as an empty object.
        if (videoMeeting)
            call.insert(QStringLiteral("vcs"), QJsonObject { { QStringLiteral("state"), 1 } });
        // An unset QDateTime is invalid, and its key is then omitted instead of carrying a false
        // time.
        const auto time = [&call](const char *key, const QDateTime &value) {
            if (value.isValid())
                call.insert(QLatin1String(key), double(value.toMSecsSinceEpoch()));
        };
        time("start", start);
        time("answer", answer);
        time("end", end);
        QJsonArray switchEvents;
        for (const auto &[sequence, type] : events)
            switchEvents.append(QJsonObject { { QStringLiteral("sequence"), sequence },
                { QStringLiteral("type"), type }, { QStringLiteral("call_id"), callId } });
        // Both identifiers come from callId, 77 giving "m-77" and "L-77", so messages built with
        // the same callId carry the same identifiers.
        const QJsonObject json { { QStringLiteral("sid"), QStringLiteral("m-%1").arg(callId) },
            { QStringLiteral("localId"), QStringLiteral("L-%1").arg(callId) },
            { QStringLiteral("time"), 1700000000000.0 }, { QStringLiteral("type"), 0 },
            { QStringLiteral("status"), 4 }, { QStringLiteral("call"), call },
            { QStringLiteral("callEvents"), switchEvents } };
        return ks::chat::CreateMessageFromJson(json);
    }
};

} // namespace calltest
