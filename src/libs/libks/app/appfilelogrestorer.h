#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

#include "libks/libks_export.h"

class QLocalServer;
class QTimer;

namespace ks {

/// Pauses the client's file logging while another program works on its log files, and
/// resumes it when that program connects to ServerName() or after the interval.
class LIBKS_EXPORT AppFileLogRestorer : public QObject
{
    Q_OBJECT

public:
    AppFileLogRestorer(int intervalMs, QObject *parent = nullptr);
    ~AppFileLogRestorer() override;

    /// "Z.EROROV_" and 32 hexadecimal digits, new for every process.
    QString ServerName() const { return m_serverName; }
    bool IsPaused() const;

public slots:
    void OnPauseFileLog();
    void OnResumeFileLog();

private:
    void Stop();

    QPointer<QLocalServer> m_server;
    std::unique_ptr<QTimer> m_timer;
    QString m_serverName;
};

} // namespace ks
