/*
 * The resolver backed by a session: one resolution runs at a time, and it ends through one of the
 * three private slots.
 */
#pragma once

#include <QtCore/QPointer>

#include "vpbx/ipersonalaccounturlresolver.h"

class QTimer;

namespace ks::vpbx::tools {

class PersonalAccountUrlResolver : public IPersonalAccountUrlResolver
{
    Q_OBJECT

public:
    explicit PersonalAccountUrlResolver(const QSharedPointer<IVPBX> &session);
    ~PersonalAccountUrlResolver() override;

    void SetUrls(const QUrl &url, const QUrl &fallbackUrl) override;
    void SetResolveTimeout(int msec) override;

public slots:
    void ResolveUrl() override;

private slots:
    void OnRequestAuthTicketFinished(const QString &ticket);
    void OnRequestAuthTicketFailed();
    void OnTimeout();

private:
    /// Ends a running resolution; false when none runs.
    bool Finish();

    QSharedPointer<IVPBX> m_session;
    QPointer<QTimer> m_timer;
    // True from ResolveUrl to Finish: meanwhile a second ResolveUrl returns at once, and answers
    // that arrive when it is false are ignored.
    bool m_busy = false;
    QUrl m_url;
    QUrl m_fallbackUrl;
};

} // namespace ks::vpbx::tools
