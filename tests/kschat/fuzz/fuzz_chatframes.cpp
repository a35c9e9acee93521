// The chat service's frames as the transport dispatches them: answers to a waiting request,
// pushes with their sequence numbers, lost sign-ins and anything else a server may send. One
// connection to an in-process server carries every input: the input goes out as a frame (an
// "id" of "*" names the request waiting), then the server's own answer to that request, which
// sends everything before it on. Nothing may crash or hang, and the request is answered once.
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QHostAddress>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include "kschat/websocketservice.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

struct Fixture
{
    int argc = 1;
    char name[16] = "fuzz_chatframes";
    char *argv[2] = { name, nullptr };
    QCoreApplication application { argc, argv };
    QWebSocketServer server { QStringLiteral("fuzz"), QWebSocketServer::NonSecureMode };
    QWebSocket *peer = nullptr;
    QString waitingId;
    ks::chat::WebSocketService *service = nullptr;
};

Fixture *g_fixture = nullptr;

void require(bool condition)
{
    if (!condition)
        abort();
}

bool spinUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    g_fixture = new Fixture;
    Fixture &f = *g_fixture;
    require(f.server.listen(QHostAddress::LocalHost));
    QObject::connect(&f.server, &QWebSocketServer::newConnection, &f.server, [&f] {
        f.peer = f.server.nextPendingConnection();
        QObject::connect(
            f.peer, &QWebSocket::textMessageReceived, f.peer, [&f](const QString &text) {
                f.waitingId = QJsonDocument::fromJson(text.toUtf8())
                                  .object()
                                  .value(QLatin1String("id"))
                                  .toString();
            });
    });
    f.service = new ks::chat::WebSocketService(
        QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(f.server.serverPort())));
    f.service->Open();
    require(spinUntil([&f] { return f.peer && f.service->IsConnected(); }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fixture &f = *g_fixture;
    f.waitingId.clear();
    int answers = 0;
    f.service->Request(QStringLiteral("t"), QStringLiteral("login"), QJsonObject(), &f.application,
        [&answers](const ks::chat::ServiceReply &) { ++answers; });
    require(spinUntil([&f] { return !f.waitingId.isEmpty(); }));
    QByteArray frame(reinterpret_cast<const char *>(data), qsizetype(size));
    frame.replace("\"*\"", "\"" + f.waitingId.toUtf8() + "\"");
    f.peer->sendTextMessage(QString::fromUtf8(frame));
    const QJsonObject closing { { QStringLiteral("id"), f.waitingId },
        { QStringLiteral("error"), 500 }, { QStringLiteral("text"), QStringLiteral("closed") } };
    f.peer->sendTextMessage(
        QString::fromUtf8(QJsonDocument(closing).toJson(QJsonDocument::Compact)));
    require(spinUntil([&answers] { return answers > 0; }));
    require(answers == 1);
    return 0;
}
