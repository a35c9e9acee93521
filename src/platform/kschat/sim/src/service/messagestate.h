#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace ks::chat {

/// One member's own settings and marks in a conversation.
struct ServiceMemberState
{
    qint64 lastRead = 0; // sid of the last message read
    qint64 lastDelivered = 0; // sid of the last message that reached a device
    bool muted = false;
    bool mentionsMuted = false;
    bool repliesMuted = false;
    bool pinned = false;
    int pinOrder = -1;
    QSet<qint64> hidden; // messages deleted for this member only
};

/// One stored message; its JSON is the sender's view without the per-viewer fields.
struct ServiceMessage
{
    qint64 sid = 0;
    QJsonObject json;
    QString sender; // json's "sender", kept apart for the unread counts
    QMap<QString, QStringList> reactions; // emoji -> accounts, in order of reacting
    QMap<int, QStringList> votes; // poll option -> accounts
};

/// A conversation as the simulated service keeps it. Its members and their roles are in
/// ServiceState::chats under the same id, where the administrative checks read them.
struct ServiceConversation
{
    QString account;
    int kind = 1; // 1 multi-user, 2 one-to-one, 3 SMS, 4 treatment
    bool channel = false;
    bool openChannel = false;
    bool isPublic = false;
    bool showHistory = true;
    QString topic;
    QString description;
    QString number;
    QString avatarId;
    QString joinLink;
    QString vcsLink;
    qint64 created = 0;
    int treatmentState = 0;
    QString guestAccount;
    QString guestSource;
    QJsonObject conference; // the video meeting running in the chat; empty when none
    QList<ServiceMessage> messages; // ascending sid
    QList<qint64> pins;
    QMap<QString, ServiceMemberState> members; // every account that ever took part
};

/// A file kept by the simulated service.
struct ServiceFile
{
    QString name;
    QString mime;
    qint64 size = 0;
    QString owner;
};

struct ServiceMessaging
{
    QStringList order; // conversation ids in creation order
    QMap<QString, ServiceConversation> conversations;
    QMap<qint64, ServiceFile> files;
    QMap<QString, QByteArray> uploads; // upload id -> bytes so far
    QMap<QString, QString> uploadOwners;
    QMap<QString, QString> joinLinks; // link -> conversation
    std::shared_ptr<QTemporaryDir> folder; // where the service keeps files, named by id

    QString FilePath(qint64 id);
};

} // namespace ks::chat
