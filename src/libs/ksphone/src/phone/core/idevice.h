#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"

namespace ks::phone {

/// A media device; wrappers are made anew on every request and never cached.
class KSPHONE_EXPORT IDevice : public QObject
{
    Q_OBJECT

public:
    /// The kind a manager is asked for.
    enum Type : int {
        Plain = 0,
        /// Audio input or video capture.
        Input = 1,
        /// Audio output or video render.
        Output = 2,
    };
    Q_ENUM(Type)

    IDevice();
    ~IDevice() override;

    virtual QString GetId() = 0;
    virtual QString GetName() = 0;
    virtual int GetIndex() = 0;
    virtual bool IsDefault() = 0;
    virtual int SetDefault() = 0;
    virtual bool QueryDeviceFlagA() = 0;
    /// The pseudo-device that stands for the system's default device.
    virtual bool IsWaveMapper() = 0;
    virtual IDevicePtr Clone() = 0;
    virtual bool QueryDeviceFlagB() = 0;
};

} // namespace ks::phone
