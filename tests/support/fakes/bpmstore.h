#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include <functional>

#include "support/httpserver.h"

namespace kstest {

/// "/bpm/*" with state per user: the tickets a user opened, their comments and files, and the
/// support desk's answers, each change pushed to the user as the service's event 1301. Files
/// sent with a comment are kept and served at "/bpm/file?id=..."; error reports are recorded.
class BpmStore
{
public:
    using Push = std::function<void(const QString &user, int type, const QJsonObject &body)>;
    using UserOf = std::function<QString(const HttpServer::Request &request)>;
    /// The member id the service gives a user's own comments.
    using MemberOf = std::function<QString(const QString &user)>;

    static const QString NewStatus;
    static const QString InProgressStatus;
    static const QString ClosedStatus;
    static const QString CancelledStatus;
    /// A category of the technical-support group.
    static const QString TechCategory;

    BpmStore(Push push, MemberOf memberOf);

    static QStringList paths();
    static QString filePath() { return QStringLiteral("/bpm/file"); }
    /// Serves `paths()` and the files on `server`, the asker told by `userOf`.
    void install(HttpServer &server, const UserOf &userOf);
    /// The reply to the user's POST to `path`; 404 for another user's ticket or another path.
    HttpServer::Response answer(
        const QString &user, const QString &path, const HttpServer::Request &request);

    /// The support desk answers the ticket, with a text file attached when `withFile`.
    void reply(const QString &user, const QString &ticketId, const QString &text, bool withFile);
    /// Answers each new ticket by itself this long after it was opened; -1 never.
    void setAutoReply(int delayMs) { m_autoReplyMs = delayMs; }
    /// Adds a ticket as the service made it, without an event.
    QString addTicket(const QString &user, const QString &category, const QString &message,
        qint64 createdSecs, const QString &status = NewStatus);

    QJsonArray tickets(const QString &user) const;
    /// Every user's tickets and their files, for a service that keeps them across a restart;
    /// `restore` puts such a state back, the files at this server's address (false, with
    /// nothing changed, for one it cannot read).
    QJsonObject state() const;
    bool restore(const QJsonObject &state);
    /// The error reports received: [{user, ticketId, size}].
    QJsonArray reports() const { return m_reports; }

private:
    QJsonObject *find(const QString &user, const QString &ticketId);
    QJsonValue data(
        const QString &user, const QString &path, const HttpServer::Request &request, bool &found);
    QJsonObject comment(const QString &user, const QString &text, bool own);
    void changed(const QString &user, const QJsonObject &ticket);
    QString fileUrl(const QString &fileId) const;

    Push m_push;
    MemberOf m_memberOf;
    HttpServer *m_server = nullptr;
    QHash<QString, QList<QJsonObject>> m_tickets;
    QHash<QString, QByteArray> m_files;
    QJsonArray m_reports;
    int m_next = 1;
    int m_autoReplyMs = -1;
};

} // namespace kstest
