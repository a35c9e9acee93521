#pragma once

#include <QtCore/QObject>
#include <QtGui/QImage>

#include "libks/libks_export.h"

namespace ks::chat {
class IAvatar;
}

namespace ks::addressbook {

/// Follows one avatar object of the chat library: downloads its file when missing and turns
/// it into an image.
class LIBKS_EXPORT IAvatarHandler : public QObject
{
    Q_OBJECT

public:
    ~IAvatarHandler() override;

    /// Replaces the image by the avatar file's picture, a null image without one.
    virtual QImage &GetAvatar(QImage &image) = 0;
    virtual QString GetAvatarPath() const = 0;
    virtual bool IsAvatarExist() const = 0;

public slots:
    virtual void SetAvatar(const QSharedPointer<ks::chat::IAvatar> &avatar) = 0;

signals:
    void avatarChanged();
    void avatarUpdated();
};

} // namespace ks::addressbook
