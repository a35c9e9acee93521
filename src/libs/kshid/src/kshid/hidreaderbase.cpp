/*
 * Runs one headset: opens its HID interface, writes light commands as the call state changes, and
 * turns button reports into click signals. The call slots emit signals that drive a state machine;
 * taking a transition writes the commands for the target state, and entering that state reports
 * its name. Idle differs, as the slots write its commands themselves. Buttons are polled by a
 * single-shot timer that is re-armed after each poll, so the event loop can deliver call changes
 * in between. Writing and polling share one device handle and block the thread while they wait;
 * both need a successful start first.
 */
#include "kshid/hidreaderbase.h"

#include <QtCore/QTimer>
#include <QtStateMachine/QSignalTransition>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "kshid/hidbackend.h"
#include "kshid/hiddecoder.h"

KS_LOG_CATEGORY("kshid.device");

namespace hid {

namespace {

constexpr int BufferSize = 256;
// The gap between polls in which the event loop gets its turn. With no button pressed a cycle
// takes about 250 + 10 ms, so a call change may wait that long for its lights.
constexpr int PollPauseMs = 10;
constexpr int ButtonWaitMs = 250;
constexpr int BurstWaitMs = 5;
constexpr int DrainWaitMs = 10;
constexpr int LongDelayFirstWaitMs = 700;

QString hexBytes(const unsigned char *data, int length)
{
    QString text;
    text.reserve(length * 3);
    for (int i = 0; i < length; ++i)
        text += QString::asprintf("%02hhx ", data[i]);
    return text;
}

QString hexBytes(const QByteArray &bytes)
{
    return hexBytes(reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
}

} // namespace

// Nothing is opened here; start does that, on the thread that runs it. The timer is a child, so it
// follows the reader if that is moved to another thread.
HidReaderBase::HidReaderBase(const HidDeviceInfo &info, std::shared_ptr<HidBackend> backend)
    : m_info(info)
    , m_backend(std::move(backend))
    , m_timer(new QTimer(this))
{
    LOG_DEBUG() << "hid::HidReaderBase::HidReaderBase";
}

HidReaderBase::~HidReaderBase()
{
    m_timer->stop();
    m_device.reset();
    LOG_DEBUG() << "hid::HidReaderBase::~HidReaderBase";
    m_decoder.reset();
}

// When the device cannot be opened or decoded, emits finished and returns without arming the
// timer; writeCommand then finds no decoder and returns -1.
void HidReaderBase::start()
{
    m_device = m_backend ? m_backend->open(m_info.path) : nullptr;
    if (!m_device) {
        LOG_ERROR() << "HID READER Failed to open device " << m_info.path;
        Q_EMIT finished();
        return;
    }
    m_decoder = std::make_unique<HidDecoder>(m_info, m_device.get());
    if (!m_decoder->isValid()) {
        m_decoder.reset();
        m_device.reset();
        LOG_ERROR() << "HID READER Failed to create decoder";
        Q_EMIT finished();
        return;
    }
    m_device->setNonBlocking(true);
    initStates();
    Q_EMIT toInit();
    // Transitions into Initial carry no action, so the idle commands are written directly, here as
    // in onInit and onCallEnd.
    writeCommand(m_info.codes.cmdInit, QStringLiteral("onInit"));

    // Single-shot, because onHIDEventTimeout re-arms it when it is done: a poll that takes long
    // cannot make timeouts pile up.
    m_timer->setSingleShot(true);
    m_timer->setInterval(PollPauseMs);
    connect(
        m_timer, &QTimer::timeout, this, &HidReaderBase::onHIDEventTimeout, Qt::UniqueConnection);
    m_timer->start();
    LOG_DEBUG() << "HID READER read cycle started";
}

void HidReaderBase::stop()
{
    LOG_DEBUG() << "hid::HidReaderBase::stop";
}

void HidReaderBase::onInit()
{
    Q_EMIT toInit();
    writeCommand(m_info.codes.cmdInit, QStringLiteral("onInit"));
}

void HidReaderBase::onCallEnd()
{
    Q_EMIT toInit();
    writeCommand(m_info.codes.cmdInit, QStringLiteral("onCallEnd"));
}

// Only asks the machine: lights are written if the current state has a transition for the signal.
// A second call while already in "Incoming call" writes nothing.
void HidReaderBase::onCallIncome()
{
    Q_EMIT toRing();
}

void HidReaderBase::onCallUnmuted()
{
    Q_EMIT toTalk();
}

void HidReaderBase::onCallMuted()
{
    Q_EMIT toMuted();
}

void HidReaderBase::onCallHold()
{
    Q_EMIT toHold();
}

void HidReaderBase::onCallHoldMuted()
{
    Q_EMIT toHoldMuted();
}

QState *HidReaderBase::addState(const QString &name, const char *logLine)
{
    auto *state = new QState(m_machine);
    // logLine is captured as a bare pointer and read on every later entry, so it must be a literal
    // or live as long as the state does.
    connect(state, &QState::entered, this, [this, name, logLine] {
        LOG_DEBUG() << logLine;
        Q_EMIT stateChanged(name);
    });
    return state;
}

void HidReaderBase::initStates()
{
    m_machine = new QStateMachine(this);
    m_initial = addState(QStringLiteral("Initial"), "State: Initial headset state entered");
    m_incoming =
        addState(QStringLiteral("Incoming call"), "State: Incoming call headset state entered");
    m_talk = addState(QStringLiteral("Talk"), "State: Talk headset state entered");
    m_talkMuted = addState(QStringLiteral("Talk muted"), "State: Talk muted headset state entered");
    m_hold = addState(QStringLiteral("Hold"), "State: Call on hold headset state entered");
    m_holdMuted =
        addState(QStringLiteral("Hold muted"), "State: Call on hold muted headset state entered");
    m_machine->setInitialState(m_initial);

    using Action = void (HidReaderBase::*)(QState *);
    // Gives each source its own transition to the target and passes that source to the action,
    // which lets execToRing tell where the machine came from.
    const auto link = [this](void (HidReaderBase::*signal)(), QState *target,
                          const QList<QState *> &sources, Action action) {
        for (QState *source : sources) {
            QSignalTransition *transition = source->addTransition(this, signal, target);
            if (action) {
                // Runs while the transition is taken: after the source is left, before the
                // target reports itself entered.
                connect(transition, &QSignalTransition::triggered, this,
                    [this, source, action] { (this->*action)(source); });
            }
        }
    };
    // A call that ends while on hold and muted also returns the machine to Initial, so
    // that the state reported matches the idle lights onCallEnd writes.
    link(&HidReaderBase::toInit, m_initial,
        { m_initial, m_incoming, m_talk, m_talkMuted, m_hold, m_holdMuted }, nullptr);
    // Here and below the target is left out of its own sources, so a repeated signal does not
    // write the lights again.
    link(&HidReaderBase::toRing, m_incoming,
        { m_initial, m_talk, m_talkMuted, m_hold, m_holdMuted }, &HidReaderBase::execToRing);
    // Initial is no source for talk, mute or either hold state: from idle the machine has to pass
    // through Incoming call, and onCallUnmuted alone changes nothing.
    link(&HidReaderBase::toTalk, m_talk, { m_incoming, m_talkMuted, m_hold, m_holdMuted },
        &HidReaderBase::execToTalk);
    link(&HidReaderBase::toMuted, m_talkMuted, { m_incoming, m_talk, m_hold, m_holdMuted },
        &HidReaderBase::execToTalkMuted);
    link(&HidReaderBase::toHold, m_hold, { m_incoming, m_talk, m_talkMuted, m_holdMuted },
        &HidReaderBase::execToHold);
    link(&HidReaderBase::toHoldMuted, m_holdMuted, { m_incoming, m_talk, m_talkMuted, m_hold },
        &HidReaderBase::execToHoldMuted);
    // Starting is queued: Initial is entered, and reported, once control is back in the event
    // loop.
    m_machine->start();
}

void HidReaderBase::execToRing(QState *from)
{
    // Only Talk and Talk muted count as talk; coming from Hold uses cmdRing even when
    // cmdFromTalkToRing is filled.
    const bool fromTalk = from && (from == m_talk || from == m_talkMuted);
    const HidCommandList &commands = fromTalk && !m_info.codes.cmdFromTalkToRing.isEmpty()
        ? m_info.codes.cmdFromTalkToRing
        : m_info.codes.cmdRing;
    writeCommand(commands, QStringLiteral("onCallIncome"));
}

void HidReaderBase::execToTalk(QState *)
{
    writeCommand(m_info.codes.cmdTalk, QStringLiteral("onCallUnmuted"));
}

void HidReaderBase::execToTalkMuted(QState *)
{
    writeCommand(m_info.codes.cmdMute, QStringLiteral("onCallMuted"));
}

void HidReaderBase::execToHold(QState *)
{
    // A headset without hold commands shows its talk lights while the call is on hold.
    const HidCommandList &commands =
        m_info.codes.cmdHold.isEmpty() ? m_info.codes.cmdTalk : m_info.codes.cmdHold;
    writeCommand(commands, QStringLiteral("onCallHold"));
}

void HidReaderBase::execToHoldMuted(QState *)
{
    // Without commands of its own, a muted hold is shown like a plain mute.
    const HidCommandList &commands =
        m_info.codes.cmdHoldMuted.isEmpty() ? m_info.codes.cmdMute : m_info.codes.cmdHoldMuted;
    writeCommand(commands, QStringLiteral("onCallHoldMuted"));
}

// Builds and writes the commands one after another. A failed build returns -1 at once: the
// commands before it have gone out, those after it are not sent.
int HidReaderBase::writeCommand(const HidCommandList &commands, const QString &name)
{
    if (!m_decoder) {
        LOG_ERROR() << "HID READER there is no decoder";
        return -1;
    }
    int total = 0;
    for (const HidCommand &command : commands) {
        QList<QByteArray> reports;
        if (!m_decoder->buildCommand(m_info.codes.outputPage, command, reports)) {
            LOG_ERROR() << "HID READER " << name << ": command build failed";
            return -1;
        }
        total += writeBinaryData(reports, name);
    }
    // Runs for an empty command list too, so with longDelay set a state without commands still
    // costs the first wait.
    longReadData();
    return total;
}

int HidReaderBase::writeBinaryData(const QList<QByteArray> &reports, const QString &name)
{
    if (!m_device) {
        LOG_ERROR() << "HID READER " << name << ": no device handle";
        return -1;
    }
    if (reports.isEmpty()) {
        LOG_DEBUG() << "HID READER " << name << ": no data for device";
        return -1;
    }
    int total = 0;
    unsigned char buffer[BufferSize];
    for (const QByteArray &report : reports) {
        if (report.isEmpty())
            continue;
        const int result = m_device->write(
            reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()));
        total += result;
        LOG_DEBUG() << "HID READER " << name << " WRITED: [" << hexBytes(report) << "]  result is "
                    << result;
        if (result == 0)
            continue;
        // What the headset answers to a report is not a button press.
        int read = 0;
        // Each answer restarts the wait, and 10 ms of silence ends the draining. An answer left
        // unread would reach the next poll and be decoded as a button.
        while ((read = m_device->read(buffer, sizeof buffer, DrainWaitMs)) > 0)
            LOG_DEBUG() << "HID READER " << name << " READED: [" << hexBytes(buffer, read) << "]";
    }
    return total;
}

// Swallows what a longDelay headset sends late. The first wait is 700 ms, the later ones 10 ms:
// one report after 300 ms and then silence ends it at about 310 ms, no report at all ends it at
// 700 ms. The thread is blocked meanwhile.
void HidReaderBase::longReadData()
{
    if (!m_info.codes.longDelay || !m_device)
        return;
    unsigned char buffer[BufferSize] = {};
    int wait = LongDelayFirstWaitMs;
    int read = 0;
    while ((read = m_device->read(buffer, sizeof buffer, wait)) > 0) {
        LOG_DEBUG() << "HID READER read after long delay READED: [" << hexBytes(buffer, read)
                    << "]";
        wait = DrainWaitMs;
    }
    LOG_DEBUG() << "HID READER long delay READ ended";
}

void HidReaderBase::onHIDEventTimeout()
{
    if (m_device) {
        InputBuf buffer(BufferSize, '\0');
        const int read = m_device->read(
            reinterpret_cast<unsigned char *>(buffer.data()), size_t(buffer.size()), ButtonWaitMs);
        if (read > 0) {
            LOG_DEBUG() << "HID READER event readed";
            onHIDDataRead(buffer, read);
        }
    }
    // Re-armed last and whatever the read gave; without this, polling would end after one round.
    m_timer->start();
}

// The first report that yields a type decides the burst; later ones are still decoded but cannot
// change it, so Mute followed by an empty report stays Mute. With clickTypeOnEmptyCode set to
// Click, an empty first report already settles on Click; with None, the next report decides.
ClickType HidReaderBase::getClickType(
    HidDecoderBase *decoder, const unsigned char *data, int length, ClickType previous)
{
    // The bound keeps the cast from wrapping: a length of 65537 would otherwise become 1.
    const ClickType decoded =
        decoder->getClickTypeFromData(data, static_cast<quint16>(qBound(0, length, 0xFFFF)));
    // A refused report takes no part in the burst, not even as an empty one.
    if (previous != ClickType::None || decoder->lastReportRefused())
        return previous;
    return decoded == ClickType::None ? m_info.codes.clickTypeOnEmptyCode : decoded;
}

void HidReaderBase::onHIDDataRead(const InputBuf &bytes, int length)
{
    if (!m_decoder) {
        LOG_ERROR() << "HID onHIDDataRead: there is no decoder";
        return;
    }
    InputBuf buffer = bytes;
    // Later reads of the burst write up to BufferSize bytes into this copy, so it must have that
    // size whatever the caller passed.
    buffer.resize(BufferSize);
    auto *data = reinterpret_cast<unsigned char *>(buffer.data());
    length = qBound(0, length, BufferSize);
    ClickType type = getClickType(m_decoder.get(), data, length, ClickType::None);
    LOG_DEBUG() << "HID READER first click type is " << int(type) << " [" << hexBytes(data, length)
                << "] : " << length;
    int read = 0;
    // One press may arrive as several reports. They are folded into one type until 5 ms pass
    // without another, so a burst emits at most one signal.
    while ((read = m_device->read(data, BufferSize, BurstWaitMs)) > 0) {
        type = getClickType(m_decoder.get(), data, read, type);
        LOG_DEBUG() << "HID READER next click type is " << int(type) << " [" << hexBytes(data, read)
                    << "] : " << read;
    }
    switch (type) {
    case ClickType::Mute:
        Q_EMIT clickMute();
        LOG_DEBUG() << "HID READER Mute emitted ";
        break;
    case ClickType::Click:
        Q_EMIT click();
        LOG_DEBUG() << "HID READER Click emitted";
        break;
    case ClickType::Reject:
        Q_EMIT clickReject();
        LOG_DEBUG() << "HID READER Reject emitted";
        break;
    default:
        LOG_DEBUG() << "HID READER no signal to emit";
    }
    // Comes after the signal, so that the long wait does not hold up the click.
    longReadData();
}

} // namespace hid
