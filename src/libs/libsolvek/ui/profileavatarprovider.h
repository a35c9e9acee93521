#pragma once

#include <QtQuick/QQuickAsyncImageProvider>

namespace ks::gui {

class IChatSessionSource;

/// "image://profileAvatar/<id>/<uuid>": the signed-in user's own round avatar.
class ProfileAvatarProvider : public QQuickAsyncImageProvider
{
public:
    explicit ProfileAvatarProvider(IChatSessionSource *source);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    IChatSessionSource *m_source;
};

} // namespace ks::gui
