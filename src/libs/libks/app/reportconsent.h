#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

#include "libks/libks_export.h"

namespace ks::app {

/// The log reports the service asked for, waiting for the user's answer: nothing leaves the
/// machine without it. Pages show `pending` and answer each request with accept or decline.
class LIBKS_EXPORT ReportConsent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList pending READ pending NOTIFY pendingChanged)

public:
    using Sender = std::function<void(const QString &requestId)>;

    /// send makes and uploads the report of one request; empty sends nothing.
    explicit ReportConsent(Sender send, QObject *parent = nullptr);
    ~ReportConsent() override;

    QStringList pending() const { return m_pending; }
    /// A request of the service; one already waiting is not asked again.
    void request(const QString &requestId);

    /// Sends the report of a waiting request; any other id is ignored.
    Q_INVOKABLE void accept(const QString &requestId);
    /// Forgets a waiting request without sending anything.
    Q_INVOKABLE void decline(const QString &requestId);

signals:
    /// The user should be asked about this request.
    void requested(const QString &requestId);
    void pendingChanged();

private:
    bool take(const QString &requestId);

    Sender m_send;
    QStringList m_pending;
};

} // namespace ks::app
