#pragma once

#include <memory>

#include "ksdiagnost/adapters/devicesources.h"
#include "ksdiagnost/isysteminfo.h"

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost {

namespace adapters {
class DeviceInfo;
class INativeInfo;
} // namespace adapters

/// The system information of reports and logs. The native and device adapters are made on
/// first use.
class KSDIAGNOST_EXPORT SystemInfo : public ISystemInfo
{
    Q_OBJECT

public:
    /// Without queryDevices, WriteDeviceInfo starts no video query (for a text that is
    /// written once and thrown away, as a report's description is).
    explicit SystemInfo(const adapters::DeviceSources &sources = adapters::DeviceSources(),
        bool queryDevices = true);
    ~SystemInfo() override;

    bool WriteAll(QTextStream &stream) override;
    bool WriteAllText(QString *text) override;
    bool WriteSystemInfo(QTextStream &stream) override;
    bool WriteSystemInfoText(QString *text) override;
    bool WriteNativeInfo(QTextStream &stream) override;
    bool WriteNativeInfoText(QString *text) override;
    /// Only the variables of a fixed list, so that no token or password set in the
    /// environment reaches a report.
    bool WriteProcessInfo(QTextStream &stream) override;
    bool WriteProcessInfoText(QString *text) override;
    bool GetComputerInfo(QString &model, QString &manufacturer) override;
    bool WriteDeviceInfo(QTextStream &stream) override;
    bool WriteDeviceInfoText(QString *text) override;
    void RequestInfoForStat() override;
    QString GetCpuModel() override;
    QString GetRamSize() override;
    QList<VideoAdapterInfo> GetVideoAdapters() override;
    QString GetSoundCard() override;
    bool IsPowerStatusKnown() override;

    /// The environment variables a report may show.
    static const QStringList &EnvironmentAllowList();

private:
    adapters::DeviceInfo *GetDeviceInfo();

    adapters::DeviceSources m_sources;
    bool m_queryDevices;
    std::unique_ptr<adapters::INativeInfo> m_nativeInfo;
    std::unique_ptr<adapters::DeviceInfo> m_deviceInfo;
};

} // namespace ks::diagnost
