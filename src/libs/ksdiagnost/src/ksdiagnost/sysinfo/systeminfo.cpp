#include "ksdiagnost/sysinfo/systeminfo.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QSysInfo>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

#include "ksdiagnost/adapters/deviceinfo.h"
#include "ksdiagnost/adapters/nativeinfo.h"

namespace ks::diagnost {

namespace {

template<typename Write>
bool WriteToText(QString *text, Write write)
{
    // A stream over a string appends to what the string holds.
    QTextStream stream(text, QIODevice::ReadWrite);
    return write(stream);
}

} // namespace

SystemInfo::SystemInfo(const adapters::DeviceSources &sources, bool queryDevices)
    : m_sources(sources)
    , m_queryDevices(queryDevices)
{
}

SystemInfo::~SystemInfo()
{
    m_deviceInfo.reset();
    m_nativeInfo.reset();
}

const QStringList &SystemInfo::EnvironmentAllowList()
{
    // Locale, display and rendering settings: what support needs, nothing personal.
    static const QStringList names = {
        QStringLiteral("LANG"),
        QStringLiteral("LANGUAGE"),
        QStringLiteral("LC_ALL"),
        QStringLiteral("LC_CTYPE"),
        QStringLiteral("LC_MESSAGES"),
        QStringLiteral("TZ"),
        QStringLiteral("DISPLAY"),
        QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("XDG_SESSION_TYPE"),
        QStringLiteral("XDG_CURRENT_DESKTOP"),
        QStringLiteral("DESKTOP_SESSION"),
        QStringLiteral("QT_QPA_PLATFORM"),
        QStringLiteral("QT_SCALE_FACTOR"),
        QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
        QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"),
        QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"),
        QStringLiteral("QT_QUICK_BACKEND"),
        QStringLiteral("QSG_RHI_BACKEND"),
        QStringLiteral("QT_OPENGL"),
        QStringLiteral("QT_STYLE_OVERRIDE"),
        QStringLiteral("QT_IM_MODULE"),
    };
    return names;
}

bool SystemInfo::WriteAll(QTextStream &stream)
{
    stream << "---------- System info ------------------" << Qt::endl;
    WriteSystemInfo(stream);
    WriteNativeInfo(stream);
    stream << Qt::endl;
    stream << "---------- Device info ------------------" << Qt::endl;
    WriteDeviceInfo(stream);
    stream << Qt::endl;
    stream << "---------- Process Environment ----------" << Qt::endl;
    WriteProcessInfo(stream);
    return true;
}

bool SystemInfo::WriteAllText(QString *text)
{
    return WriteToText(text, [this](QTextStream &stream) { return WriteAll(stream); });
}

bool SystemInfo::WriteSystemInfo(QTextStream &stream)
{
    stream << "Build ABI: " << QSysInfo::buildAbi() << Qt::endl;
    stream << "Build CPU: " << QSysInfo::buildCpuArchitecture() << Qt::endl;
    stream << "Current CPU: " << QSysInfo::currentCpuArchitecture() << Qt::endl;
    stream << "Kernel type: " << QSysInfo::kernelType() << Qt::endl;
    stream << "Kernel version: " << QSysInfo::kernelVersion() << Qt::endl;
    stream << "Pretty product name: " << QSysInfo::prettyProductName() << Qt::endl;
    stream << "Product type: " << QSysInfo::productType() << Qt::endl;
    stream << "Product version: " << QSysInfo::productVersion() << Qt::endl;
    stream << "Qt build version: " << QT_VERSION_STR << Qt::endl;
    stream << "Qt runtime version: " << qVersion() << Qt::endl;
    stream << "CPU logical cores: " << QThread::idealThreadCount() << Qt::endl;
    return true;
}

bool SystemInfo::WriteSystemInfoText(QString *text)
{
    return WriteToText(text, [this](QTextStream &stream) { return WriteSystemInfo(stream); });
}

bool SystemInfo::WriteNativeInfo(QTextStream &stream)
{
    if (!m_nativeInfo)
        m_nativeInfo = std::make_unique<adapters::NativeInfo>(m_sources);
    if (!m_nativeInfo) {
        stream << "---<error occurried while getting native info>---" << Qt::endl;
        return false;
    }
    stream << "Name: " << m_nativeInfo->Name() << Qt::endl;
    stream << "Version: " << m_nativeInfo->Version() << Qt::endl;
    stream << "Kernel type: " << m_nativeInfo->KernelBits() << "-bit" << Qt::endl;
    stream << "User: " << m_nativeInfo->User() << Qt::endl;
    stream << "Computer: " << m_nativeInfo->Computer() << Qt::endl;
    return true;
}

bool SystemInfo::WriteNativeInfoText(QString *text)
{
    return WriteToText(text, [this](QTextStream &stream) { return WriteNativeInfo(stream); });
}

bool SystemInfo::WriteProcessInfo(QTextStream &stream)
{
    const QStringList entries = QProcessEnvironment::systemEnvironment().toStringList();
    const QStringList &allowed = EnvironmentAllowList();
    for (const QString &entry : entries) {
        if (allowed.contains(entry.section(QLatin1Char('='), 0, 0)))
            stream << entry << Qt::endl;
    }
    return true;
}

bool SystemInfo::WriteProcessInfoText(QString *text)
{
    return WriteToText(text, [this](QTextStream &stream) { return WriteProcessInfo(stream); });
}

adapters::DeviceInfo *SystemInfo::GetDeviceInfo()
{
    if (!m_deviceInfo) {
        m_deviceInfo = std::make_unique<adapters::DeviceInfo>(m_sources);
        connect(m_deviceInfo.get(), &adapters::DeviceInfo::infoForStatReceived, this,
            &ISystemInfo::infoForStatReceived);
    }
    return m_deviceInfo.get();
}

bool SystemInfo::GetComputerInfo(QString &model, QString &manufacturer)
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    if (!device)
        return false;
    model = device->GetComputerModel();
    manufacturer = device->GetComputerManufacturer();
    return true;
}

bool SystemInfo::WriteDeviceInfo(QTextStream &stream)
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    if (!device) {
        stream << "---<error occurred while getting device info>---" << Qt::endl;
        return false;
    }
    stream << "Computer Manufacturer: " << device->GetComputerManufacturer() << Qt::endl;
    stream << "Computer Model: " << device->GetComputerModel() << Qt::endl;
    stream << "CPU Model: " << device->GetCpuModel() << Qt::endl;
    stream << "RAM size: " << device->GetRamSizeInMb() << " MB" << Qt::endl;
    if (m_queryDevices)
        device->RequestVideoAdapter();
    return true;
}

bool SystemInfo::WriteDeviceInfoText(QString *text)
{
    return WriteToText(text, [this](QTextStream &stream) { return WriteDeviceInfo(stream); });
}

void SystemInfo::RequestInfoForStat()
{
    if (adapters::DeviceInfo *device = GetDeviceInfo())
        device->RequestInfoForStat();
}

QString SystemInfo::GetCpuModel()
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    return device ? device->GetCpuModel() : QString();
}

QString SystemInfo::GetRamSize()
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    return device ? QString::number(device->GetRamSizeInMb()) : QString();
}

QList<VideoAdapterInfo> SystemInfo::GetVideoAdapters()
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    return device ? device->GetVideoAdapters() : QList<VideoAdapterInfo>();
}

QString SystemInfo::GetSoundCard()
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    return device ? device->GetSoundCard() : QString();
}

bool SystemInfo::IsPowerStatusKnown()
{
    adapters::DeviceInfo *device = GetDeviceInfo();
    return device && device->IsPowerStatusKnown();
}

} // namespace ks::diagnost
