// Feeds arbitrary bytes to what reads outside input: the send queue's file (as a document
// and as encrypted content) and the crash channel (its frame and a live server).
#include <cstdlib>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include "ksdiagnost/adapters/crashgenerationserver.h"
#include "ksdiagnost/adapters/pidframe.h"
#include "ksdiagnost/server/queuedocument.h"

namespace {

using ks::diagnost::IClientInfoPtr;
using ks::diagnost::QueueDocument;
using ks::diagnost::adapters::CrashGenerationServer;
using ks::diagnost::adapters::PidFrame;

// Counts the server's reports. The counters run on across inputs, so a check compares them with
// the values from before its own connection.
class Recorder : public ks::diagnost::adapters::ICrashGenerationServerCallback
{
public:
    void ClientConnected(const IClientInfoPtr &client) override
    {
        ++connected;
        lastPid = client->ProcessId();
    }
    // The client is left unused: a connection that closes before sending a whole pid is counted
    // here as well.
    void ClientExited(const IClientInfoPtr &) override { ++exited; }

    int connected = 0;
    int exited = 0;
    qint32 lastPid = 0;
};

// Lives until the process ends. QCoreApplication keeps references to argc and argv, so they are
// stored here and not on the stack of the initializer.
struct Environment
{
    QTemporaryDir home;
    int argc = 1;
    char name[8] = "fuzzer";
    char *argv[2] = { name, nullptr };
    QCoreApplication *application = nullptr;
    Recorder recorder;
    CrashGenerationServer *server = nullptr;
};

Environment *g_environment = nullptr;

/// The chunk sizes come from the input itself, so that the reader sees every split.
QList<QByteArray> Chunks(const QByteArray &input)
{
    QList<QByteArray> chunks;
    int at = 0;
    while (at < input.size()) {
        // One byte gives the length of the next chunk, 1 to 9, so a chunk can also overrun the
        // 8-byte frame. The bytes 2, a, b, c, 0, d yield "abc" and "d". At the end of the input a
        // chunk may come out shorter or empty.
        const int size = 1 + uchar(input.at(at)) % 9;
        chunks.append(input.mid(at + 1, size));
        at += 1 + size;
    }
    return chunks;
}

void CheckFrame(const QByteArray &input)
{
    PidFrame frame;
    QByteArray sent;
    for (const QByteArray &chunk : Chunks(input)) {
        sent += chunk;
        frame.Feed(chunk);
        // Compares the frame with a plain record of what was sent: it holds at most 8 bytes and is
        // complete exactly from the eighth on.
        if (frame.Received() > 8 || frame.IsComplete() != (sent.size() >= 8))
            std::abort();
    }
    // Bytes after the eighth must not change the pid.
    if (frame.IsComplete() && frame.Pid() != qFromBigEndian<qint64>(sent.constData()))
        std::abort();
}

void CheckChannel(const QByteArray &input)
{
    Recorder &recorder = g_environment->recorder;
    const int connectedBefore = recorder.connected;
    const int exitedBefore = recorder.exited;
    QLocalSocket socket;
    socket.connectToServer(g_environment->server->SocketPath());
    if (!socket.waitForConnected(1000))
        std::abort();
    QByteArray sent;
    for (const QByteArray &chunk : Chunks(input)) {
        sent += chunk;
        socket.write(chunk);
        socket.waitForBytesWritten(1000);
        QCoreApplication::processEvents();
    }
    socket.disconnectFromServer();
    // The exit is the last report for a connection, so once it is in, the connected count is
    // final. The number of rounds is bounded so that a lost exit ends in an abort and not in a
    // hang.
    for (int i = 0; i < 10000 && recorder.exited == exitedBefore; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (recorder.exited != exitedBefore + 1)
        std::abort();
    const bool whole = sent.size() >= 8;
    if (recorder.connected != connectedBefore + (whole ? 1 : 0))
        std::abort();
    // The pid travels as 64 bits but is reported as 32, so the expected value is cut the same way:
    // 0x0000000100000002 becomes 2.
    if (whole && recorder.lastPid != qint32(qFromBigEndian<qint64>(sent.constData())))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_environment = new Environment;
    // The cipher keeps its per-user secret below the home folder; the channel lives in the
    // runtime folder.
    const QByteArray home = g_environment->home.path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_RUNTIME_DIR", home);
    // Created after the environment is set, so that nothing started from here on sees the real
    // home.
    g_environment->application = new QCoreApplication(g_environment->argc, g_environment->argv);
    g_environment->server =
        new CrashGenerationServer(QStringLiteral("fuzz-channel"), &g_environment->recorder);
    if (!g_environment->server->Listen())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte selects the target, so an empty input has nothing to say. A first byte of 6
    // gives 6 % 4 = 2, the frame check.
    if (size == 0 || size > 65536)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 4) {
    case 0: {
        const QueueDocument::Parsed parsed = QueueDocument::FromXml(input);
        // What was read can be written and read again.
        if (parsed.status == QueueDocument::Parsed::Ok)
            QueueDocument::FromXml(QueueDocument::ToXml(parsed.items));
        break;
    }
    case 1:
        QueueDocument::FromXml(QueueDocument::Decrypt(input));
        break;
    case 2:
        CheckFrame(input);
        break;
    default:
        CheckChannel(input);
        break;
    }
    return 0;
}
