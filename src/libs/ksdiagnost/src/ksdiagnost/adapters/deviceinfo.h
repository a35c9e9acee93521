#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

#include "ksdiagnost/adapters/devicesources.h"
#include "ksdiagnost/isysteminfo.h"

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// The workstation's hardware facts: computer, processor and memory read from the system's
/// files on every call, and the video adapters and sound cards from two query programs run
/// in the background. Logs the process's memory and run time every hour.
class KSDIAGNOST_EXPORT DeviceInfo : public QObject
{
    Q_OBJECT

public:
    explicit DeviceInfo(const DeviceSources &sources = DeviceSources(), QObject *parent = nullptr);
    ~DeviceInfo() override;

    QString GetComputerManufacturer() const;
    QString GetComputerModel() const;
    QString GetCpuModel() const;
    /// Physical memory in MiB, -1 when unknown; logs the process's memory counters.
    int GetRamSizeInMb() const;
    QList<VideoAdapterInfo> GetVideoAdapters() const { return m_videoAdapters; }
    QString GetSoundCard() const { return m_soundCard; }
    /// Whether the system tells if mains power is on or off.
    bool IsPowerStatusKnown() const;
    void RequestVideoAdapter();
    void RequestSoundCard();
    /// Starts the queries not done yet, or signals at once when both are.
    void RequestInfoForStat();

    /// Logs the process's memory counters.
    static void PrintMemoryInfo(const DeviceSources &sources = DeviceSources());
    /// Logs how long the collector and the system have run.
    static void ProcessTimeInfo(
        const QElapsedTimer &clock, const DeviceSources &sources = DeviceSources());

signals:
    void infoForStatReceived();

private slots:
    void OnVideoAdapterReceived(int exitCode, QProcess::ExitStatus exitStatus);
    void OnSoundCardReceived(int exitCode, QProcess::ExitStatus exitStatus);
    void OnErrorOccured(QProcess::ProcessError error, const QString &deviceCausedError);
    void OnVideoAdapterError(QProcess::ProcessError error);
    void OnSoundCardError(QProcess::ProcessError error);

private:
    QString ReadValue(const QString &absolutePath) const;
    void EmitWhenBothDone();
    void StartLater(
        QProcess &query, bool &starting, const QString &program, const QStringList &arguments);

    DeviceSources m_sources;
    QProcess m_videoQuery;
    QTimer m_hourlyTimer;
    QElapsedTimer m_clock;
    QProcess m_soundQuery;
    QList<VideoAdapterInfo> m_videoAdapters;
    QString m_soundCard;
    bool m_videoDone = false;
    bool m_soundDone = false;
    /// A query asked for, to be started from the event loop.
    bool m_videoStarting = false;
    bool m_soundStarting = false;
};

} // namespace ks::diagnost::adapters
