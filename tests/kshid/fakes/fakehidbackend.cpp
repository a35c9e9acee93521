/*
 * Stands in for the system's HID layer in tests: a locked list of interfaces plus a map from path
 * to fake headset. Opening a path looks up its headset and wraps it in a connection that forwards
 * reads, writes and the descriptor request to it. Headsets are shared, so the test can keep
 * feeding and inspecting one while the code under test holds the connection.
 */
#include "fakehidbackend.h"

#include "fakeheadset.h"

namespace kstest {

namespace {

// Shares ownership of the headset, so a connection that is already open keeps working after its
// interface is removed from the backend.
class FakeConnection final : public hid::HidConnection
{
public:
    explicit FakeConnection(std::shared_ptr<FakeHeadset> headset)
        : m_headset(std::move(headset))
    {
        // Goes through the member because the parameter has been moved from; the destructor's
        // closed() balances this call.
        m_headset->opened();
    }
    ~FakeConnection() override { m_headset->closed(); }

    int read(unsigned char *buffer, size_t length, int timeoutMs) override
    {
        return m_headset->read(buffer, length, timeoutMs);
    }
    int write(const unsigned char *data, size_t length) override
    {
        return m_headset->write(data, length);
    }
    bool setNonBlocking(bool) override { return true; }
    QByteArray reportDescriptor(QString *error) override
    {
        const QByteArray descriptor = m_headset->descriptor();
        // An empty descriptor counts as a failed request, and error must then point to a string.
        if (descriptor.isEmpty())
            *error = QStringLiteral("the fake headset keeps its descriptor");
        return descriptor;
    }

private:
    std::shared_ptr<FakeHeadset> m_headset;
};

} // namespace

// Without a headset the interface is listed but cannot be opened. Adding a path twice lists it
// twice, while the later headset replaces the earlier one.
void FakeHidBackend::addInterface(
    const hid::HidInterfaceInfo &info, std::shared_ptr<FakeHeadset> headset)
{
    QMutexLocker lock(&m_mutex);
    m_interfaces.append(info);
    if (headset)
        m_headsets.insert(info.path, std::move(headset));
}

void FakeHidBackend::removeInterface(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_interfaces.removeIf([&path](const hid::HidInterfaceInfo &info) { return info.path == path; });
    m_headsets.remove(path);
}

void FakeHidBackend::setOpenFails(bool fails)
{
    QMutexLocker lock(&m_mutex);
    m_openFails = fails;
}

int FakeHidBackend::openCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_opens;
}

QList<hid::HidInterfaceInfo> FakeHidBackend::enumerate()
{
    QMutexLocker lock(&m_mutex);
    return m_interfaces;
}

std::unique_ptr<hid::HidConnection> FakeHidBackend::open(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    // Counts attempts, so refused opens and unknown paths are included.
    ++m_opens;
    const auto headset = m_headsets.value(path);
    if (m_openFails || !headset)
        return nullptr;
    return std::make_unique<FakeConnection>(headset);
}

hid::HidInterfaceInfo interfaceInfo(const QString &path, quint16 vendorId, quint16 productId,
    const QString &product, quint16 usagePage, quint16 usage)
{
    hid::HidInterfaceInfo info;
    info.path = path;
    info.vendorId = vendorId;
    info.productId = productId;
    info.releaseNumber = 0x0100;
    info.productString = product;
    info.usagePage = usagePage;
    info.usage = usage;
    return info;
}

} // namespace kstest
