#pragma once

// Shared set-up of the web API tests: waiting on promises, capturing the debug lines, and a
// client pointed at the fake service.

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QTest>

#include <QtPromise/QtPromise>

#include <memory>

#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/api.h"

namespace webapitest {

/// How a promise ended.
template<typename T>
struct Settled
{
    bool done = false;
    bool fulfilled = false;
    T value {};
    bool rejected = false;
    QByteArray body; // the rejection's QByteArray
    bool contextLost = false; // rejected with QPromiseContextException
    bool otherError = false;
};

/// Spins the event loop until the promise settles (or `timeoutMs` passes) and tells how.
template<typename T>
Settled<T> settle(const QtPromise::QPromise<T> &promise, int timeoutMs = 15000)
{
    auto state = std::make_shared<Settled<T>>();
    promise
        .then(
            [state](const T &value) {
                state->fulfilled = true;
                state->value = value;
            },
            [state](const QByteArray &body) {
                state->rejected = true;
                state->body = body;
            })
        .fail([state](const QtPromise::QPromiseContextException &) {
            state->rejected = true;
            state->contextLost = true;
        })
        .fail([state] {
            state->rejected = true;
            state->otherError = true;
        })
        .finally([state] { state->done = true; });
    (void)QTest::qWaitFor([state] { return state->done; }, timeoutMs);
    return *state;
}

/// Collects Qt's messages (debug lines included) for as long as it lives.
class MessageCapture
{
public:
    MessageCapture() { s_previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture()
    {
        qInstallMessageHandler(s_previous);
        QMutexLocker lock(&s_mutex);
        s_text.clear();
    }
    QString text() const
    {
        QMutexLocker lock(&s_mutex);
        return s_text;
    }
    bool contains(const QString &fragment) const { return text().contains(fragment); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&s_mutex);
            s_text += message + QLatin1Char('\n');
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QString s_text;
};

/// Writes `content` to `path`; false when it cannot.
inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

/// The content of the file at `path`; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QJsonObject jsonOf(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

/// JSON written with single quotes, for readable tables.
inline QJsonObject J(const char *text)
{
    return jsonOf(QByteArray(text).replace('\'', '"'));
}

/// The client web API with its fake service on a local server, the client signed in.
struct ServiceFixture
{
    static inline const QString User = QStringLiteral("u-4242-desk");
    static inline const QString Password = QStringLiteral("5e884898da28047151d0e56f8dc62927");

    ServiceFixture()
        : service(server)
        , api(&manager)
    {
        service.install();
        api.setApiUrl(server.url().toString());
        api.setAuthUrl(server.url().toString());
        api.setCredentials(User, Password);
        api.setClientIdentitySource([] {
            return ChatApi::RequestDispatcher::ClientIdentity {
                QStringLiteral("KavroSolvek/1.0.0.0"), QStringLiteral("P-100")
            };
        });
    }

    /// Scripts `path` with the service's answer to `body` (the installed answers are those to
    /// each path's usual request).
    void answerTo(const QString &path, const QJsonObject &body)
    {
        server.setResponse(path, service.answer(path, body));
    }

    /// The only request to `path`, waited for.
    kstest::HttpServer::Request requestTo(const QString &path)
    {
        (void)QTest::qWaitFor([&] { return !server.requests(path).isEmpty(); }, 15000);
        const auto requests = server.requests(path);
        return requests.isEmpty() ? kstest::HttpServer::Request() : requests.first();
    }

    kstest::HttpServer server;
    kstest::WebApiService service;
    QNetworkAccessManager manager;
    ChatApi::Api api;
};

} // namespace webapitest
