#pragma once

#include <QtCore/QString>

#include "useragent/iunknown.h"
#include "useragent/media/mediaoptions.h"

namespace KUA {

class KUA_EXPORT IRecorder : public IUnknown
{
    Q_OBJECT

public:
    virtual int Start(const QString &file, const RecordOptions *options) = 0;
    virtual bool QueryRecorderFlagA() = 0;
    virtual bool QueryRecorderFlagB() = 0;
    virtual int RecorderCall() = 0;
    virtual bool QueryRecorderFlagC() = 0;
    virtual bool QueryRecorderFlagD() = 0;

signals:
    void recordFinished();
};

} // namespace KUA
