#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "phone/core/iaudiodevice.h"
#include "phone/core/mediaoptions.h"

#include <phone/ksphoneexport.h>

namespace ks::phone {

class IRecorder;

class KSPHONE_EXPORT IAudioInputDevice : public IAudioDevice
{
public:
    virtual QSharedPointer<IRecorder> CreateRecorder() = 0;
    /// A recorder already started on the file; null when the user agent gives none.
    virtual QSharedPointer<IRecorder> StartRecording(
        const QString &file, const RecordOptions *options) = 0;
    virtual void SetInputValue(double value) = 0;
    virtual double GetInputValueA() = 0;
    virtual bool QueryInputFlag() = 0;
    virtual double GetInputValueB() = 0;
};

} // namespace ks::phone
