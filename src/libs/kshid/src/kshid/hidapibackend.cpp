#include "kshid/hidapibackend.h"

#include <mutex>
#include <string>
#include <vector>

#include <QtCore/QMutex>

#include <hidapi/hidapi.h>

#include "hidparser/hidrawnode.h"

namespace hid {

namespace {

// hidapi keeps its last global error in one unguarded string, so listing and opening
// from different threads take turns.
QMutex &hidapiMutex()
{
    static QMutex mutex;
    return mutex;
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { hid_init(); });
}

class HidApiConnection final : public HidConnection
{
public:
    HidApiConnection(hid_device *device, const QString &path)
        : m_device(device)
        , m_path(path)
    {
    }
    ~HidApiConnection() override { hid_close(m_device); }

    int read(unsigned char *buffer, size_t length, int timeoutMs) override
    {
        return hid_read_timeout(m_device, buffer, length, timeoutMs);
    }
    int write(const unsigned char *data, size_t length) override
    {
        return hid_write(m_device, data, length);
    }
    bool setNonBlocking(bool nonBlocking) override
    {
        return hid_set_nonblocking(m_device, nonBlocking ? 1 : 0) == 0;
    }
    QByteArray reportDescriptor(QString *error) override
    {
        // hidapi 0.13 has no call for it; ask the hidraw node directly.
        std::vector<uint8_t> bytes;
        std::string reason;
        if (!hidparser::readHidrawDescriptor(m_path.toStdString(), &bytes, &reason)) {
            *error = QString::fromStdString(reason);
            return {};
        }
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }

private:
    hid_device *m_device;
    QString m_path;
};

} // namespace

HidConnection::~HidConnection() = default;
HidBackend::~HidBackend() = default;

HidApiBackend::HidApiBackend()
{
    QMutexLocker lock(&hidapiMutex());
    initialiseOnce();
}

QList<HidInterfaceInfo> HidApiBackend::enumerate()
{
    QList<HidInterfaceInfo> interfaces;
    QMutexLocker lock(&hidapiMutex());
    hid_device_info *list = hid_enumerate(0, 0);
    for (const hid_device_info *info = list; info; info = info->next) {
        HidInterfaceInfo item;
        item.path = QString::fromUtf8(info->path);
        item.vendorId = info->vendor_id;
        item.productId = info->product_id;
        item.releaseNumber = info->release_number;
        if (info->product_string)
            item.productString = QString::fromWCharArray(info->product_string);
        item.usagePage = info->usage_page;
        item.usage = info->usage;
        interfaces.append(item);
    }
    hid_free_enumeration(list);
    return interfaces;
}

std::unique_ptr<HidConnection> HidApiBackend::open(const QString &path)
{
    QMutexLocker lock(&hidapiMutex());
    hid_device *device = hid_open_path(path.toUtf8().constData());
    if (!device)
        return nullptr;
    return std::make_unique<HidApiConnection>(device, path);
}

} // namespace hid
