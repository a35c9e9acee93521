#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QUrl>

#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx {

class IVPBX;

/// Turns the address of a personal-account page into one that opens signed in, by appending
/// a one-time auth ticket of the session; offers a fallback address when no ticket comes in
/// time.
class KSVPBX_EXPORT IPersonalAccountUrlResolver : public QObject
{
    Q_OBJECT

public:
    IPersonalAccountUrlResolver();
    ~IPersonalAccountUrlResolver() override;

    /// A resolver over the session, which it keeps alive.
    static QSharedPointer<IPersonalAccountUrlResolver> CreateInstance(
        const QSharedPointer<IVPBX> &session);

    virtual void SetUrls(const QUrl &url, const QUrl &fallbackUrl) = 0;
    /// How long one resolution waits for the ticket; 0 waits without limit.
    virtual void SetResolveTimeout(int msec) = 0;

public slots:
    virtual void ResolveUrl() = 0;

signals:
    void urlResolved(const QUrl &url, bool isFallback);
};

} // namespace ks::vpbx
