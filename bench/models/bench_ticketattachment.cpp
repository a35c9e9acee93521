// A support ticket's 30 MiB attachment saved through the ticket downloads, beside a plain
// QNetworkReply written to a file, both from the same local HTTP server in the same run. It
// reports how much the process's resident memory grows while the attachment comes in, and the
// plain reply's time over ours as "throughput" (1 is as fast as the plain reply). Beside the
// resident size it samples the heap in use, which is where data read ahead of the file sits.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "models/support/bpmdownloads.h"

namespace {

constexpr qint64 kAttachmentBytes = 30LL * 1024 * 1024;

/// Resident memory of this process in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

/// Bytes of the heap in use, all threads' arenas together.
qint64 heapInUseBytes()
{
    return qint64(mallinfo2().uordblks);
}

/// Answers every GET on loopback with the same body, written as the socket drains: the server
/// keeps one 64 KiB block, so what the process grows by is the client's.
class AttachmentServer
{
public:
    AttachmentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            ::listen(m_socket, 4) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            ::close(m_socket);
            m_socket = -1;
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~AttachmentServer()
    {
        m_stopping = true;
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }

    bool isListening() const { return m_socket >= 0; }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/files/report.bin").arg(m_port));
    }

private:
    void serve()
    {
        static char block[64 * 1024];
        std::memset(block, 'k', sizeof(block));
        while (!m_stopping) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                request.append(buffer, int(n));
            }
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                    "Content-Length: " +
                QByteArray::number(kAttachmentBytes) + "\r\nConnection: close\r\n\r\n";
            bool ok = ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL) ==
                ssize_t(head.size());
            for (qint64 sent = 0; ok && sent < kAttachmentBytes;) {
                const size_t chunk =
                    size_t(std::min<qint64>(sizeof(block), kAttachmentBytes - sent));
                const ssize_t n = ::send(client, block, chunk, MSG_NOSIGNAL);
                ok = n > 0;
                sent += n;
            }
            ::close(client);
        }
    }

    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
};

/// Runs the loop until `done` or a minute has gone, sampling the resident memory and the heap in
/// use meanwhile.
qint64 waitSampling(
    QEventLoop &loop, const std::function<bool()> &done, qint64 &peak, qint64 *heapPeak = nullptr)
{
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        peak = std::max(peak, residentBytes());
        if (heapPeak)
            *heapPeak = std::max(*heapPeak, heapInUseBytes());
        if (done())
            loop.quit();
    });
    sampler.start(5);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    return clock.nsecsElapsed();
}

/// The plain reference: the reply's bytes written to a file as they come; its memory sampled
/// as ours is.
qint64 plainDownload(
    QNetworkAccessManager &network, const QUrl &url, const QString &path, qint64 &peak)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QObject::connect(reply, &QIODevice::readyRead, [&] { file.write(reply->readAll()); });
    QEventLoop loop;
    waitSampling(
        loop, [reply] { return reply->isFinished(); }, peak);
    file.write(reply->readAll());
    file.close();
    const bool ok = reply->error() == QNetworkReply::NoError && file.size() == kAttachmentBytes;
    reply->deleteLater();
    return ok ? clock.nsecsElapsed() : -1;
}

void BM_TicketAttachmentDownload(benchmark::State &state)
{
    AttachmentServer server;
    QTemporaryDir folder;
    if (!server.isListening() || !folder.isValid()) {
        state.SkipWithError("no local server or folder");
        return;
    }
    QNetworkAccessManager network;
    Models::BpmDownloads::Hooks hooks;
    hooks.downloadFolder = [&folder] { return folder.path(); };
    hooks.network = [&network] { return &network; };
    Models::BpmDownloads downloads(hooks);

    ChatApi::BpmFile file;
    file.attachId = QStringLiteral("a-1");
    file.fileId = QStringLiteral("f-1");
    file.filename = QStringLiteral("report.bin");
    file.sourceUrl = server.url().toString();
    file.size = kAttachmentBytes;

    // The first request starts the network thread and its buffers: not the attachment's cost.
    qint64 ignored = 0;
    if (plainDownload(network, server.url(), folder.filePath(QStringLiteral("warm.bin")), ignored) <
        0) {
        state.SkipWithError("the warm-up download failed");
        return;
    }
    double oursNs = 0;
    double plainNs = 0;
    qint64 growth = 0;
    qint64 plainGrowth = 0;
    qint64 heapGrowth = 0;
    int round = 0;
    for (auto _ : state) {
        const QString comment = QStringLiteral("c-%1").arg(round++);
        const qint64 before = residentBytes();
        qint64 peak = before;
        const qint64 heapBefore = heapInUseBytes();
        qint64 heapPeak = heapBefore;
        QEventLoop loop;
        const auto settled = [&] {
            const Models::BpmDownloads::State s = downloads.state(comment, 0);
            return !s.isDownloading && (s.isDownloaded || s.isFailed);
        };
        QObject::connect(&downloads, &Models::BpmDownloads::changed, &loop,
            [&](const QString &id, bool progressOnly) {
                if (id == comment && !progressOnly && settled())
                    loop.quit();
            });
        QElapsedTimer clock;
        clock.start();
        downloads.activate(comment, 0, file, false);
        waitSampling(loop, settled, peak, &heapPeak);
        const qint64 ours = clock.nsecsElapsed();
        const Models::BpmDownloads::State done = downloads.state(comment, 0);
        if (!done.isDownloaded || QFileInfo(done.path).size() != kAttachmentBytes) {
            state.SkipWithError("the attachment did not arrive whole");
            return;
        }
        QFile::remove(done.path);
        growth = std::max(growth, peak - before);
        heapGrowth = std::max(heapGrowth, heapPeak - heapBefore);

        const qint64 plainBefore = residentBytes();
        qint64 plainPeak = plainBefore;
        const qint64 plain = plainDownload(
            network, server.url(), folder.filePath(QStringLiteral("plain.bin")), plainPeak);
        plainGrowth = std::max(plainGrowth, plainPeak - plainBefore);
        if (plain < 0) {
            state.SkipWithError("the plain download failed");
            return;
        }
        state.SetIterationTime(double(ours) / 1e9);
        oursNs += double(ours);
        plainNs += double(plain);
    }
    state.counters["memory_growth_mib"] = double(growth) / (1024.0 * 1024.0);
    state.counters["heap_growth_mib"] = double(heapGrowth) / (1024.0 * 1024.0);
    state.counters["plain_memory_growth_mib"] = double(plainGrowth) / (1024.0 * 1024.0);
    state.counters["throughput"] = oursNs > 0 ? plainNs / oursNs : 0;
    state.counters["plain_ms"] = round > 0 ? plainNs / round / 1e6 : 0;
}
BENCHMARK(BM_TicketAttachmentDownload)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
