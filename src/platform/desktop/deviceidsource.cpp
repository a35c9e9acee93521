#include "desktop/deviceidsource.h"

#include <QtCore/QMutex>

#include "desktop/deviceidsysfs.h"

namespace desktop {

namespace {

struct SourceSlot
{
    QMutex mutex;
    std::shared_ptr<IDeviceIdSource> source;
};

SourceSlot &slot()
{
    static SourceSlot s;
    return s;
}

} // namespace

std::shared_ptr<IDeviceIdSource> CurrentDeviceIdSource()
{
    SourceSlot &s = slot();
    QMutexLocker lock(&s.mutex);
    if (!s.source)
        s.source = std::make_shared<SysfsDeviceIdSource>();
    return s.source;
}

std::shared_ptr<IDeviceIdSource> SetDeviceIdSource(std::shared_ptr<IDeviceIdSource> source)
{
    SourceSlot &s = slot();
    QMutexLocker lock(&s.mutex);
    std::swap(s.source, source);
    return source;
}

} // namespace desktop
