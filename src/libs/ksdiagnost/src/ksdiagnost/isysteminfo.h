#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVersionNumber>

#include "ksdiagnost/ksdiagnost_export.h"

class QTextStream;

namespace ks::diagnost {

/// A video adapter and the version of its driver (null when unknown).
struct KSDIAGNOST_EXPORT VideoAdapterInfo
{
    QString name;
    QVersionNumber driverVersion;
};

/// The workstation and the running process in text: the system-information part of every
/// report and of the client's start-up log, and a few single values for the analytics.
/// The text operations never wait; the device queries answer through infoForStatReceived.
class KSDIAGNOST_EXPORT ISystemInfo : public QObject
{
    Q_OBJECT

public:
    ISystemInfo() = default;
    ~ISystemInfo() override = default;

    /// The system, device and process-environment sections; always true.
    virtual bool WriteAll(QTextStream &stream) = 0;
    /// WriteAll appended to the text.
    virtual bool WriteAllText(QString *text) = 0;
    virtual bool WriteSystemInfo(QTextStream &stream) = 0;
    virtual bool WriteSystemInfoText(QString *text) = 0;
    virtual bool WriteNativeInfo(QTextStream &stream) = 0;
    virtual bool WriteNativeInfoText(QString *text) = 0;
    virtual bool WriteProcessInfo(QTextStream &stream) = 0;
    virtual bool WriteProcessInfoText(QString *text) = 0;
    virtual bool GetComputerInfo(QString &model, QString &manufacturer) = 0;
    virtual bool WriteDeviceInfo(QTextStream &stream) = 0;
    virtual bool WriteDeviceInfoText(QString *text) = 0;
    /// Queries the video adapters and sound devices unless known; infoForStatReceived follows.
    virtual void RequestInfoForStat() = 0;
    virtual QString GetCpuModel() = 0;
    /// Physical memory in MiB as decimal text, "-1" when unknown.
    virtual QString GetRamSize() = 0;
    virtual QList<VideoAdapterInfo> GetVideoAdapters() = 0;
    virtual QString GetSoundCard() = 0;
    virtual bool IsPowerStatusKnown() = 0;

signals:
    void infoForStatReceived();
};

} // namespace ks::diagnost
