#include "ksdiagnost/crashdump.h"

#include <QtCore/QDir>

#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace ks::diagnost {

namespace {

const int kDumpSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
constexpr int kDumpFrames = 64;
constexpr size_t kDumpAltStackSize = 64 * 1024;

// Set before the handler is installed and never changed after: the handler reads only these.
char g_dumpFolder[4096] = {};
bool g_dumpInstalled = false;

// Async-signal-safe text building: no allocation, no locale.
struct DumpText
{
    char data[4608];
    size_t size = 0;

    void Append(const char *text)
    {
        while (*text && size + 1 < sizeof(data))
            data[size++] = *text++;
        data[size] = '\0';
    }
    void Append(long long value)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ull - (unsigned long long)value : value;
        do {
            digits[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest && count < int(sizeof(digits)));
        if (negative)
            Append("-");
        while (count > 0) {
            const char digit[2] = { digits[--count], '\0' };
            Append(digit);
        }
    }
};

void DumpWriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

extern "C" void OnFatalSignalDump(int number)
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    DumpText path;
    path.Append(g_dumpFolder);
    path.Append("/");
    path.Append((long long)now.tv_sec);
    path.Append("-");
    path.Append((long long)::getpid());
    path.Append(".dmp");
    // Written under a temporary name and renamed: the watchdog never reads half a dump.
    DumpText partial = path;
    partial.Append(".part");
    const int fd = ::open(partial.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        DumpText header;
        header.Append("KSDUMP 1\nsignal: ");
        header.Append((long long)number);
        header.Append("\npid: ");
        header.Append((long long)::getpid());
        header.Append("\ntime: ");
        header.Append((long long)now.tv_sec);
        header.Append("\nbacktrace:\n");
        DumpWriteAll(fd, header.data, header.size);
        void *frames[kDumpFrames];
        const int count = ::backtrace(frames, kDumpFrames);
        ::backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
        ::rename(partial.data, path.data);
    }
    // Die of the signal as without the handler (a core file, the parent's exit status).
    ::signal(number, SIG_DFL);
    ::raise(number);
}

} // namespace

bool CrashDump::Install(const QString &folder)
{
    if (g_dumpInstalled)
        return true;
    const QByteArray path = QDir::cleanPath(QDir(folder).absolutePath()).toLocal8Bit();
    if (path.size() + 64 >= qsizetype(sizeof(g_dumpFolder)) || !QDir().mkpath(folder))
        return false;
    std::memcpy(g_dumpFolder, path.constData(), size_t(path.size()));
    g_dumpFolder[path.size()] = '\0';
    // The first backtrace loads what it needs; inside the handler it must not.
    void *warmUp[1];
    ::backtrace(warmUp, 1);
    // A stack overflow leaves no stack for the handler: it runs on one of its own.
    stack_t current = {};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        static char *alternate = new char[kDumpAltStackSize];
        stack_t own = {};
        own.ss_sp = alternate;
        own.ss_size = kDumpAltStackSize;
        ::sigaltstack(&own, nullptr);
    }
    for (int number : kDumpSignals) {
        struct sigaction action = {};
        action.sa_handler = OnFatalSignalDump;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        if (::sigaction(number, &action, nullptr) != 0)
            return false;
    }
    g_dumpInstalled = true;
    return true;
}

QString CrashDump::Folder()
{
    return g_dumpInstalled ? QString::fromLocal8Bit(g_dumpFolder) : QString();
}

} // namespace ks::diagnost
