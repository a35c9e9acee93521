#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtQuick/QQuickAsyncImageProvider>

class QAbstractItemModel;

namespace ks::gui {

class IChatSessionSource;

/// "image://preview/<account>/<SID>/<local id>": the preview picture of an image or video
/// message, fetched through the chat library and fitted into the requested size. Messages
/// are found in the conversation, else in the registered message list models.
class MessagePreviewProvider : public QQuickAsyncImageProvider
{
public:
    using Models = QList<QPointer<QAbstractItemModel>>;

    /// timeoutMs bounds every request (a preview that never comes gives an error).
    explicit MessagePreviewProvider(IChatSessionSource *source, int timeoutMs = 30000);

    /// A model implementing ks::chat::IPreviewMessageModel; GUI thread only. Entries are never
    /// removed; destroyed models are skipped.
    void RegisterModel(QAbstractItemModel *model);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    IChatSessionSource *m_source;
    int m_timeoutMs;
    // Read and written on the GUI thread only (the requests run there).
    QSharedPointer<Models> m_models;
};

} // namespace ks::gui
