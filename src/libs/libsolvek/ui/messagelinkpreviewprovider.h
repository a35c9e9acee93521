#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtQuick/QQuickAsyncImageProvider>

class QAbstractItemModel;

namespace ks::gui {

class IChatSessionSource;

/// "image://linkPreview/<account>/<SID>/<local id>": the picture of a message's link
/// preview, held by a registered message list (answered without a session) or by the list
/// item of a registered shared-links model.
class MessageLinkPreviewProvider : public QQuickAsyncImageProvider
{
public:
    using Models = QList<QPointer<QAbstractItemModel>>;

    explicit MessageLinkPreviewProvider(IChatSessionSource *source, int timeoutMs = 30000);

    /// A model implementing ILinkPreviewModel; GUI thread only.
    void RegisterModel(const QPointer<QAbstractItemModel> &model);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    IChatSessionSource *m_source;
    int m_timeoutMs;
    QSharedPointer<Models> m_models;
};

} // namespace ks::gui
