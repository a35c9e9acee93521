#include "kshid/hiddevice.h"

#include <QtCore/QRegularExpression>

#include "common/logger/logger.h"
#include "kshid/hidbackend.h"
#include "kshid/hiddevicedict.h"
#include "kshid/hidreader.h"
#include "kshid/readerthread.h"

KS_LOG_CATEGORY("kshid.device");

namespace hid {

namespace {

enum class Match { Exact, Prefix };

// Windows names an audio device after its hardware in parentheses and the headset's HID
// product string is that name; Linux sound servers describe it as the product name
// followed by a profile ("Jabra EVOLVE 20 MS Mono"), which the prefix pass accepts.
bool productMatches(Match match, const QString &product, const QString &parentName)
{
    if (match == Match::Exact)
        return product == parentName;
    return !product.isEmpty() && parentName.size() > product.size() &&
        parentName.startsWith(product) && !parentName.at(product.size()).isLetterOrNumber();
}

} // namespace

HidDevice::HidDevice(
    std::shared_ptr<HidBackend> backend, CaptureDeviceName preferredCaptureDevice, QObject *parent)
    : QObject(parent)
    , m_backend(std::move(backend))
    , m_preferredCaptureDevice(std::move(preferredCaptureDevice))
{
}

HidDevice::~HidDevice()
{
    Q_EMIT hide();
    dropReader();
}

bool HidDevice::setAudioDevice(const QString &name)
{
    Q_EMIT hide();
    m_audioDevice.clear();
    dropReader();
    m_wantedAudioDevice = name;
    if (chooseDevice(getParentDeviceName(name))) {
        m_audioDevice = name;
        return startHidReadTrhead();
    }
    return false;
}

QString HidDevice::getParentDeviceName(const QString &audioName) const
{
    QString name = audioName;
    if (name.compare(QLatin1String("Wave mapper"), Qt::CaseInsensitive) == 0)
        name = m_preferredCaptureDevice ? m_preferredCaptureDevice() : QString();
    static const QRegularExpression numbered(QStringLiteral("\\(\\d*\\-([^)]+)\\)$"));
    static const QRegularExpression plain(QStringLiteral("\\(([^)]+)\\)$"));
    QString parent = name;
    if (const QRegularExpressionMatch match = numbered.match(name); match.hasMatch())
        parent = match.captured(1).trimmed();
    else if (const QRegularExpressionMatch other = plain.match(name); other.hasMatch())
        parent = other.captured(1).trimmed();
    LOG_DEBUG() << "HID DEVICE Parent device is " << parent;
    return parent;
}

bool HidDevice::chooseDevice(const QString &parentName)
{
    m_info = HidDeviceInfo();
    if (parentName.isEmpty())
        return false;
    const bool found =
        findDevice(m_backend ? m_backend->enumerate() : QList<HidInterfaceInfo>(), parentName);
    LOG_DEBUG() << "HID DEVICE Choose device:" << (found ? "true " : "false ")
                << m_info.productName;
    return found;
}

bool HidDevice::findDevice(const QList<HidInterfaceInfo> &interfaces, const QString &parentName)
{
    LOG_DEBUG() << "HID DEVICE Devices list: ";
    for (const HidInterfaceInfo &item : interfaces) {
        LOG_DEBUG() << "HID DEVICE Device [" << item.productString
                    << "] (vid, pid, hid page, hid usage): (" << item.vendorId << ", "
                    << item.productId << ", " << item.usagePage << ", " << item.usage << ")";
    }
    bool found = false;
    for (const Match match : { Match::Exact, Match::Prefix }) {
        for (const HidInterfaceInfo &item : interfaces) {
            if (!productMatches(match, item.productString, parentName))
                continue;
            bool isExplicit = false;
            const HidCode code =
                HidDeviceDict::codesForDevice(item.vendorId, item.productId, &isExplicit);
            LOG_DEBUG() << "HID DEVICE Get codes for device (" << item.vendorId << ", "
                        << item.productId << "): " << code.devUsagePage << " " << code.devUsageID
                        << " " << code.inputPage << " " << code.outputPage
                        << " explicit: " << (isExplicit ? 1 : 0);
            if (!isExplicit || item.usagePage != code.devUsagePage)
                continue;
            m_info.vendorId = item.vendorId;
            m_info.productId = item.productId;
            m_info.releaseNumber = item.releaseNumber;
            m_info.productName = item.productString;
            m_info.path = item.path;
            m_info.codes = code;
            LOG_DEBUG() << "HID DEVICE Device found vid, pid, hid page, hid usage: "
                        << item.vendorId << ", " << item.productId << ", " << item.usagePage << ", "
                        << item.usage;
            found = true;
            break;
        }
        if (found)
            break;
    }
    LOG_DEBUG() << "HID DEVICE findDevice " << (found ? 1 : 0);
    return found;
}

bool HidDevice::startHidReadTrhead()
{
    if (m_info.path.isEmpty())
        return false;
    auto *thread = new ReaderThread();
    auto *reader = new HidReader(m_info, m_backend);
    reader->moveToThread(thread);

    connect(reader, &HidReader::click, this, &HidDevice::click);
    connect(reader, &HidReader::clickMute, this, &HidDevice::clickMute);
    connect(reader, &HidReader::clickReject, this, &HidDevice::clickReject);
    connect(reader, &HidReader::stateChanged, this, &HidDevice::stateChanged);
    connect(this, &HidDevice::callMuted, reader, &HidReader::onCallMuted);
    connect(this, &HidDevice::callUnmuted, reader, &HidReader::onCallUnmuted);
    connect(this, &HidDevice::callIncome, reader, &HidReader::onCallIncome);
    connect(this, &HidDevice::callHold, reader, &HidReader::onCallHold);
    connect(this, &HidDevice::callHoldMuted, reader, &HidReader::onCallHoldMuted);
    connect(this, &HidDevice::callEnd, reader, &HidReader::onCallEnd);
    connect(thread, &QThread::started, reader, &HidReader::start);
    connect(thread, &QThread::finished, reader, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // A reader dropped before its failure arrives must not take the next one down with it.
    const quint64 generation = ++m_generation;
    connect(reader, &HidReader::finished, this, [this, generation] {
        if (generation == m_generation)
            onReaderFinished();
    });
    m_reader = reader;
    m_thread = thread;

    Q_EMIT show(m_info.productName);
    thread->start(QThread::InheritPriority);
    LOG_DEBUG() << "HID DEVICE Hid reader thread started";
    return true;
}

void HidDevice::onReaderFinished()
{
    Q_EMIT hide();
    dropReader();
}

void HidDevice::dropReader()
{
    if (m_reader) {
        disconnect(m_reader, nullptr, this, nullptr);
        disconnect(this, nullptr, m_reader, nullptr);
    }
    if (m_thread)
        m_thread->quit();
    m_reader = nullptr;
    m_thread = nullptr;
    ++m_generation;
}

void HidDevice::onInterfaceAdded(const QString &path)
{
    if (m_thread || m_wantedAudioDevice.isEmpty())
        return;
    LOG_DEBUG() << "HID DEVICE Interface " << path << " added, looking again for the headset of "
                << m_wantedAudioDevice;
    if (chooseDevice(getParentDeviceName(m_wantedAudioDevice))) {
        m_audioDevice = m_wantedAudioDevice;
        startHidReadTrhead();
    }
}

void HidDevice::onInterfaceRemoved(const QString &path)
{
    if (!m_thread || path != m_info.path)
        return;
    LOG_DEBUG() << "HID DEVICE Headset interface " << path << " removed";
    Q_EMIT hide();
    dropReader();
}

} // namespace hid
