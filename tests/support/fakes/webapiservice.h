#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "support/httpserver.h"

namespace kstest {

/// The operator's client web API as a fake on a kstest::HttpServer: every endpoint answers the
/// way the service does, with real-looking data, inside the service's reply envelope. The
/// sign-on routes (discovery, token, SIP list) answer without the envelope, and
/// "/autosecretary/getFile" with the audio file itself.
///
///     kstest::HttpServer server;
///     kstest::WebApiService service(server);
///     service.install();
///     ... point the client's API and sign-on addresses at server.url() ...
///
/// `answer` gives the reply to one request body, for the routes whose reply depends on it
/// (the two ticket registries share a path); `install` scripts each path with the answer to its
/// usual request.
class WebApiService
{
public:
    /// What the fake hands out on registration and on sign-on.
    static const QString Account;
    static const QString Hash;
    static const QString AuthToken;
    static const QString RefreshToken;

    explicit WebApiService(HttpServer &server);

    /// Scripts every route on the server.
    void install();

    /// The service's reply to a POST of `body` to `path`; 404 for a path it does not serve.
    HttpServer::Response answer(const QString &path, const QJsonObject &body = QJsonObject()) const;

    /// The "data" of the reply to `body` at `path` (the whole reply for the sign-on routes).
    QJsonValue data(const QString &path, const QJsonObject &body = QJsonObject()) const;

    /// The envelope the service wraps every ordinary reply in.
    static QByteArray envelope(
        const QJsonValue &data, int statusCode = 200, const QString &status = QStringLiteral("ok"));

    /// Every ordinary endpoint (the JSON POSTs under the envelope).
    static QStringList apiPaths();
    static QString discoveryPath();
    static QString tokenPath();
    static QString sipListPath();
    static QString filePath(); // "/autosecretary/getFile"
    static QString uploadPath(); // "/product/addMelody"
    /// The audio file "/autosecretary/getFile" sends: a short silent WAV.
    static QByteArray audioFile();

    /// The type codes of the events the service pushes through the chat session.
    static QList<int> eventCodes();
    /// The event of that code as the chat session hands it out ("type" as decimal text, the
    /// data beside it), about the lists, messages and tickets the routes serve; an object with
    /// only "type" for a code the service does not push.
    static QJsonObject event(int code);

    /// Serves the auto-attendant rules, the melodies (uploads join them) and the groups with
    /// state per account: every account starts with the sample rules, the service's melodies
    /// and none of its own. `accountOf` names the asker of a request; without it every request
    /// is one account's (the empty name).
    using AccountOf = std::function<QString(const HttpServer::Request &request)>;
    void installAutoAttendant(AccountOf accountOf = {});
    /// Answers the account's rule loads with status code 2008 (rules this client cannot show).
    void setAutoAttendantUnsupported(const QString &account, bool unsupported);
    /// The account's rules as stored now.
    QJsonArray autoAttendantRules(const QString &account = QString()) const;
    /// The account's own melodies as stored now.
    QJsonArray personalMelodies(const QString &account = QString()) const;
    /// Every account's rules and melodies, and the ids the next ones get, for a service that
    /// keeps them across a restart; `restoreAutoAttendant` puts such a state back (false, with
    /// nothing changed, for one it cannot read).
    QJsonObject autoAttendantState() const;
    bool restoreAutoAttendant(const QJsonObject &state);

private:
    struct AutoAttendantState;
    HttpServer::Response autoAttendantAnswer(const HttpServer::Request &request);

    HttpServer &m_server;
    std::shared_ptr<AutoAttendantState> m_autoAttendant;
};

/// "/smslist/*" with state per user: the lists a user made, edited and removed, the texts
/// sent to them and their delivery, which moves on one step per `advance()` (and per results
/// request of that text): "created", "sent", then "delivered", except every third number of a
/// first sending, which is "lost"; a resent number is delivered. Each change is pushed as the
/// service's event 1001-1005 to the user through `push`.
class SmsListStore
{
public:
    using Push = std::function<void(const QString &user, int type, const QJsonObject &body)>;
    using UserOf = std::function<QString(const HttpServer::Request &request)>;

    explicit SmsListStore(Push push = {});

    static QStringList paths();
    /// The reply to `user`'s POST of `body` to `path`: an HTTP 404 for a list or text the user
    /// does not have, or for a path not under "/smslist".
    HttpServer::Response answer(const QString &user, const QString &path, const QJsonObject &body);
    /// Serves every path of `paths()` on `server`, the asker told by `userOf`.
    void install(HttpServer &server, const UserOf &userOf);
    /// One step of delivery for every text still in progress.
    void advance();
    /// The user's lists, newest activity first, with their numbers.
    QJsonArray lists(const QString &user) const;
    /// Every user's lists with their texts and delivery, for a service that keeps them across
    /// a restart; `restore` puts such a state back (false, with nothing changed, for one it
    /// cannot read).
    QJsonObject state() const;
    bool restore(const QJsonObject &state);

private:
    struct Text
    {
        QJsonObject record;
        QStringList numbers;
        QStringList states;
        QList<bool> resent;
    };
    struct List
    {
        QJsonObject record;
        QList<Text> texts; // newest first
    };

    QJsonValue data(const QString &user, const QString &path, const QJsonObject &body);
    List *find(const QString &user, const QString &account);
    void step(const QString &user, List &list, Text &text);
    void emitEvent(const QString &user, int type, const QJsonObject &body) const;

    Push m_push;
    QHash<QString, QList<List>> m_users;
    int m_next = 1;
};

} // namespace kstest
