/*
 * Stands in for a real computer: a test fills the public fields and the getters hand them back
 * unchanged. The report writers produce no text, and a stat request is answered through the
 * inherited signal when the test asks for it.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "ksdiagnost/isysteminfo.h"

namespace kstest {

/// A computer as the diagnostics describe it, with the values a test gives it. For programs
/// that link the diagnostics library.
class FakeSystemInfo : public ks::diagnost::ISystemInfo
{
public:
    QString model;
    QString manufacturer;
    QString cpu;
    QString ram;
    QList<ks::diagnost::VideoAdapterInfo> adapters;
    // Returned as it is by IsPowerStatusKnown, so false also means that no power status is known.
    bool portable = false;
    /// Whether RequestInfoForStat answers with infoForStatReceived at once.
    bool answersStatRequests = false;

    // The Write methods leave the stream or string untouched yet return true, so callers see an
    // empty report, not a failure.
    bool WriteAll(QTextStream &) override { return true; }
    bool WriteAllText(QString *) override { return true; }
    bool WriteSystemInfo(QTextStream &) override { return true; }
    bool WriteSystemInfoText(QString *) override { return true; }
    bool WriteNativeInfo(QTextStream &) override { return true; }
    bool WriteNativeInfoText(QString *) override { return true; }
    bool WriteProcessInfo(QTextStream &) override { return true; }
    bool WriteProcessInfoText(QString *) override { return true; }
    bool GetComputerInfo(QString &modelOut, QString &manufacturerOut) override
    {
        modelOut = model;
        manufacturerOut = manufacturer;
        return true;
    }
    bool WriteDeviceInfo(QTextStream &) override { return true; }
    bool WriteDeviceInfoText(QString *) override { return true; }
    // The signal is emitted inside the call, so directly connected slots run before it returns.
    void RequestInfoForStat() override
    {
        if (answersStatRequests)
            emit infoForStatReceived();
    }
    QString GetCpuModel() override { return cpu; }
    QString GetRamSize() override { return ram; }
    QList<ks::diagnost::VideoAdapterInfo> GetVideoAdapters() override { return adapters; }
    QString GetSoundCard() override { return {}; }
    bool IsPowerStatusKnown() override { return portable; }
};

} // namespace kstest
