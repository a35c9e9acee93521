#pragma once

#include "kschat/iavatar.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QWeakPointer>

namespace ks::chat::misc {

/// The avatar of a user or conversation at one size (200 round, 0 full). Can be built on
/// any thread; download from the thread the object lives on.
class KSCHAT_EXPORT Avatar : public IAvatar
{
    Q_OBJECT

public:
    /// path: the folder the session hands out for avatar files (GetAvatarsPath).
    Avatar(const ISessionPtr &session, const QString &id, int size, const QString &path,
        QObject *parent = nullptr);
    ~Avatar() override;

    int GetKind() const override { return m_kind; }
    QString ID() const override;
    QString FileName() const override;
    bool IsExists() const override;
    void Reload() override;
    bool IsDownloading() const override;
    void SetForceDownload(bool force) override;
    int GetSize() const;

    /// The file name kept for an avatar id and size under folder: a hash of both, so the id
    /// never becomes part of the path.
    static QString FileNameFor(const QString &folder, int kind, const QString &id, int size);

public slots:
    bool Download() override;

protected:
    Avatar(int kind, const ISessionPtr &session, const QString &id, int size, const QString &path,
        QObject *parent);

private:
    void OnFetched(int error, const QString &text, const QByteArray &data);

    int m_kind;
    QWeakPointer<ISession> m_session;
    QString m_id;
    int m_size;
    QString m_fileName;
    bool m_force = false;
    bool m_downloading = false;
};

/// The avatar of a personal contact.
class KSCHAT_EXPORT PersonalAvatar : public Avatar
{
    Q_OBJECT

public:
    PersonalAvatar(const ISessionPtr &session, const QString &id, int size, const QString &path,
        QObject *parent = nullptr);
};

} // namespace ks::chat::misc
