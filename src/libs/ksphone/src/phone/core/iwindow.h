/*
 * Contract for a video window and the way from it to its render device. IWindow has no Q_OBJECT,
 * so it can declare no signals and qobject_cast cannot target it.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "phone/ksphoneexport.h"

namespace ks::phone {

class IVideoRenderDevice;

/// A video window of the user agent.
class IWindow : public QObject
{
public:
    virtual quintptr GetWindowValueA() = 0;
    virtual quintptr GetWindowValueB() = 0;
    virtual int WindowCallA() = 0;
    virtual int WindowCallB() = 0;
    virtual int WindowCallC() = 0;
    virtual int WindowCallD() = 0;
    virtual int WindowCallE() = 0;
    virtual bool QueryWindowFlag() = 0;
    virtual QSharedPointer<IVideoRenderDevice> GetRenderDevice() = 0;
};

} // namespace ks::phone
