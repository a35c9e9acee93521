#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QObject>

namespace ks::chat {

/// One avatar picture of a user, conversation or personal contact at one size (200 round,
/// 0 full). The file lives in the session's avatar folder under a name derived from the id.
class KSCHAT_EXPORT IAvatar : public QObject
{
    Q_OBJECT

public:
    enum Kind : int { Personal = 0, User = 1 };

    ~IAvatar() override = default;

    virtual int GetKind() const = 0;
    virtual QString ID() const = 0;
    virtual QString FileName() const = 0;
    virtual bool IsExists() const = 0;
    /// Forgets what is known about the file; the next IsExists looks again.
    virtual void Reload() = 0;
    virtual bool IsDownloading() const = 0;
    /// Download replaces an existing file.
    virtual void SetForceDownload(bool force) = 0;

public slots:
    /// Starts fetching the file; false when it cannot start. Exactly one of downloaded and
    /// downloadError follows, on the object's thread.
    virtual bool Download() = 0;

signals:
    void downloaded();
    void downloadError(int code, const QString &text);
};

} // namespace ks::chat
