#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace ChatApi {
struct Status;
}

namespace Models {

/// A user's presence as the chat database and the web API report it.
struct ContactStatus
{
    enum Type : qint32 { Undefined = 0, Offline = 1, Away = 2, Occupied = 3, Online = 4 };

    QString text;
    QDateTime lastSeen;
    Type type = Undefined;

    /// The type of a chat status code: 1, 7, 8 and 3; every other code is Undefined.
    static Type fromChatStatusCode(int code);
    static ContactStatus fromApiStatus(const ChatApi::Status &status);
    /// The chat status code of the type; -1 for Undefined and unknown values.
    static int toChatStatusCode(const ContactStatus &status);
};

} // namespace Models
