// The process-wide registration of one core.
#include <QtCore/QMutex>

#include "useragent/core/ccore.h"

namespace KUA {

namespace {

QMutex &InstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

QWeakPointer<ICore> &Instance()
{
    static QWeakPointer<ICore> instance;
    return instance;
}

} // namespace

ICorePtr CoreCreateInstance()
{
    QSharedPointer<CCore> core(new CCore(QString(), 5080));
    core->SetSelf(core);
    return core;
}

ICorePtr CoreGetInstance()
{
    QMutexLocker locker(&InstanceMutex());
    return Instance().toStrongRef();
}

ICorePtr CoreSetInstance(const ICorePtr &core)
{
    QMutexLocker locker(&InstanceMutex());
    ICorePtr previous = Instance().toStrongRef();
    if (previous != core)
        Instance() = core;
    return previous;
}

} // namespace KUA
