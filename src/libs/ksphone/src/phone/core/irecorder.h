/*
 * Contract for recording to one file, with a signal that tells when recording has finished.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "phone/core/mediaoptions.h"
#include "phone/ksphoneexport.h"

namespace ks::phone {

class KSPHONE_EXPORT IRecorder : public QObject
{
    Q_OBJECT

public:
    IRecorder();
    ~IRecorder() override;

    // Options may be null; Recorder hands that null on instead of a default set.
    virtual int Start(const QString &file, const RecordOptions *options) = 0;
    virtual bool QueryRecorderFlagA() = 0;
    virtual bool QueryRecorderFlagB() = 0;
    virtual int RecorderCall() = 0;
    virtual bool QueryRecorderFlagC() = 0;
    virtual bool QueryRecorderFlagD() = 0;

signals:
    void recordFinished();
};

} // namespace ks::phone
