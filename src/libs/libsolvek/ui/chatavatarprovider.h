#pragma once

#include <QtQuick/QQuickAsyncImageProvider>

namespace ks::gui {

class IChatSessionSource;

/// "image://avatar/<id>": round avatars of users, conversations ("<id>") and personal
/// contacts ("personal/<key>"), downloaded through the chat library; "force=true" anywhere
/// asks for a fresh download, text after the first "/" is ignored. Four special ids are
/// drawn from resources.
class ChatAvatarProvider : public QQuickAsyncImageProvider
{
public:
    /// source must outlive the provider (the service hub's login object).
    explicit ChatAvatarProvider(IChatSessionSource *source);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    IChatSessionSource *m_source;
};

} // namespace ks::gui
