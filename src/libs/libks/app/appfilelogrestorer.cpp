/*
 * Switches the log's file output off for a limited time. A pause starts a single-shot timer and a
 * local server; the first connection or the timeout, whichever comes first, leads to
 * OnResumeFileLog(), and Stop() ends both.
 */
#include "libks/app/appfilelogrestorer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtNetwork/QLocalServer>

#include "common/logger/logger.h"
#include "ksidentity/identity.h"

KS_LOG_CATEGORY("libks.app");

namespace ks {

AppFileLogRestorer::AppFileLogRestorer(int intervalMs, QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
    , m_timer(std::make_unique<QTimer>())
    , m_serverName(QStringLiteral("%1_%2").arg(QStringLiteral(KS_PRODUCT_NAME),
          QUuid::createUuid().toString().remove(QRegularExpression(QStringLiteral("[{}-]")))))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(intervalMs);
    connect(m_server, &QLocalServer::newConnection, this, &AppFileLogRestorer::OnResumeFileLog);
    connect(m_timer.get(), &QTimer::timeout, this, &AppFileLogRestorer::OnResumeFileLog);
}

AppFileLogRestorer::~AppFileLogRestorer()
{
    Stop();
}

bool AppFileLogRestorer::IsPaused() const
{
    return m_timer->isActive();
}

void AppFileLogRestorer::Stop()
{
    if (m_timer->isActive())
        m_timer->stop();
    if (m_server && m_server->isListening())
        m_server->close();
}

void AppFileLogRestorer::OnPauseFileLog()
{
    // Makes a second pause start afresh: the interval runs in full again, and listen() would fail
    // on a server that still listens.
    Stop();
    // Written before the file output goes off, so the file shows where the gap begins; the
    // resuming line follows the switch for the same reason.
    LOG_NOTICE() << "Pausing logging...";
    common::logger::GetLogger()->EnableFileAppenders(false);
    m_timer->start();
    // A failed listen leaves the timer as the way back.
    if (!m_server || !m_server->listen(m_serverName))
        LOG_ERROR() << "Failed to start local callback server";
}

void AppFileLogRestorer::OnResumeFileLog()
{
    Stop();
    common::logger::GetLogger()->EnableFileAppenders(true);
    LOG_NOTICE() << "Resuming logging...";
}

} // namespace ks
