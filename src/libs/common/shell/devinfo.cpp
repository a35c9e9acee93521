#include "common/shell/devinfo.h"

#include <QtCore/QUuid>

#include "common/logger/logger.h"
#include "common/tools/converter.h"
#include "desktop/deviceidsource.h"

KS_LOG_CATEGORY("common.devinfo");

namespace common::shell {

namespace {

// Changes from one process to the next, so it is only the last resort.
const QString &fallbackDeviceId()
{
    static const QString id = QUuid::createUuid().toString(QUuid::WithBraces);
    return id;
}

} // namespace

QString DeviceInfo::GetSerialNumber()
{
    QByteArray raw;
    const int error = desktop::CurrentDeviceIdSource()->ReadSerialNumber(&raw);
    const QString serial = QString::fromLocal8Bit(raw).trimmed();
    if (error == 0 && !serial.isEmpty())
        return serial;

    const QString &alternative = GetAlternativeDeviceId();
    const QString id = alternative.isEmpty() ? fallbackDeviceId() : alternative;
    LOG_CRIT() << "GetPlatformSerialNumber failed. Error: (" << error << "), Use Uuid: " << id;
    return id;
}

QString DeviceInfo::GetSerialNumberMD5Hash(const QString &text)
{
    return tools::string::converter::ToMD5(text + GetSerialNumber());
}

QString &DeviceInfo::GetAlternativeDeviceId()
{
    static QString id;
    return id;
}

void DeviceInfo::SetAlternativeDeviceId(const QString &id)
{
    GetAlternativeDeviceId() = id;
}

} // namespace common::shell
