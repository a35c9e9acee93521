#include "desktop/terminationsignals.h"

#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

const int Watched[] = { SIGTERM, SIGINT };

// The pipe's ends; the handler reads only these, so they are plain ints set before it is
// installed.
int g_readEnd = -1;
int g_writeEnd = -1;

extern "C" void OnTerminationSignal(int number)
{
    // Only async-signal-safe calls here; errno belongs to the interrupted code.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

void RestoreDefaults()
{
    for (int number : Watched) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(number, &action, nullptr);
    }
}

void ClosePipe()
{
    if (g_readEnd >= 0)
        ::close(g_readEnd);
    if (g_writeEnd >= 0)
        ::close(g_writeEnd);
    g_readEnd = g_writeEnd = -1;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (g_writeEnd >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    for (int number : Watched) {
        struct sigaction action = {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // A second request while the first is being served ends the process.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        if (::sigaction(number, &action, nullptr) != 0) {
            RestoreDefaults();
            ClosePipe();
            return;
        }
    }
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    RestoreDefaults();
    delete m_notifier;
    m_notifier = nullptr;
    ClosePipe();
}

void TerminationSignals::OnReadable()
{
    unsigned char byte = 0;
    while (::read(g_readEnd, &byte, 1) == 1)
        emit terminationRequested(int(byte));
}

} // namespace desktop
