#pragma once

#include <QtQuick/QQuickAsyncImageProvider>

namespace ks::gui {

class IChatSessionSource;

/// "image://fullAvatar/<kind>/<token>": an avatar at its own size (kind "employee", "chat",
/// "personal" or "profile"), for the avatar preview.
class FullAvatarProvider : public QQuickAsyncImageProvider
{
public:
    explicit FullAvatarProvider(IChatSessionSource *source);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    IChatSessionSource *m_source;
};

} // namespace ks::gui
