#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "libks/libks_export.h"

namespace ks::addressbook {

/// Everything about a contact's avatar: the picture or the initials disc, its colour, and
/// setting, cancelling and removing it.
class LIBKS_EXPORT IAvatarWrapper : public QObject
{
    Q_OBJECT

public:
    ~IAvatarWrapper() override;

    virtual void SetAvatarColor(const QColor &color) = 0;
    virtual QColor GetAvatarColor() const = 0;
    /// Replaces the image by the round picture, else by the initials disc.
    virtual QImage &GetAvatar(QImage &image) = 0;
    virtual QString GetAvatarPath() const = 0;
    virtual bool IsAvatarExist() const = 0;
    /// Nothing to draw initials from.
    virtual bool IsEmpty() const = 0;

public slots:
    virtual bool SetAvatar(const QString &path) = 0;
    virtual bool RemoveAvatar() = 0;
    virtual bool CancelAvatar() = 0;

signals:
    void avatarRemoving();
    void avatarChanged();
    void avatarUpdated();
    void avatarUploading(const QString &fileName);
    void avatarUploaded();
    void avatarUploadFailed();
    void avatarUploadCancelled();
    void avatarUploadProgress(qint64 bytesSent, qint64 bytesTotal);
};

using IAvatarWrapperPtr = QSharedPointer<IAvatarWrapper>;

} // namespace ks::addressbook
