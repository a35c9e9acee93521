#pragma once

#include "libks/addressbook/iavatarhandler.h"

namespace ks::addressbook {

/// Keeps showing the previous picture while a new avatar downloads.
class LIBKS_EXPORT AvatarHandler : public IAvatarHandler
{
    Q_OBJECT

public:
    AvatarHandler();
    ~AvatarHandler() override;

    QImage &GetAvatar(QImage &image) override;
    QString GetAvatarPath() const override;
    bool IsAvatarExist() const override;
    void SetAvatar(const QSharedPointer<ks::chat::IAvatar> &avatar) override;

private:
    void OnAvatarDownloaded();

    QSharedPointer<ks::chat::IAvatar> m_avatar;
    QImage m_cached;
};

} // namespace ks::addressbook
