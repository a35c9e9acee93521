#pragma once

#include <memory>

#include <QtCore/QHash>
#include <QtCore/QMutex>

#include "kshid/hidbackend.h"

namespace kstest {

class FakeHeadset;

/// The system's HID interfaces as a test lays them out: a list to enumerate and the
/// headsets behind their paths.
class FakeHidBackend final : public hid::HidBackend
{
public:
    /// Lists an interface; a headset makes its path openable.
    void addInterface(
        const hid::HidInterfaceInfo &info, std::shared_ptr<FakeHeadset> headset = nullptr);
    void removeInterface(const QString &path);
    /// Opening every interface fails while set.
    void setOpenFails(bool fails);
    int openCount() const;

    QList<hid::HidInterfaceInfo> enumerate() override;
    std::unique_ptr<hid::HidConnection> open(const QString &path) override;

private:
    mutable QMutex m_mutex;
    QList<hid::HidInterfaceInfo> m_interfaces;
    QHash<QString, std::shared_ptr<FakeHeadset>> m_headsets;
    bool m_openFails = false;
    int m_opens = 0;
};

/// One listed interface.
hid::HidInterfaceInfo interfaceInfo(const QString &path, quint16 vendorId, quint16 productId,
    const QString &product, quint16 usagePage = 0x0B, quint16 usage = 0x05);

} // namespace kstest
