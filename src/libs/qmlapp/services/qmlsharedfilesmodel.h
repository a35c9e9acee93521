#pragma once

#include <QtCore/QPointer>

#include "models/conversations/sharedfilesmodel.h"
#include "qmlapp/clientcontext.h"
#include "ui/previewmodels.h"

namespace QmlApp {

class CallServices;

/// What both shared lists reach through the services: the session, the desktop's opener,
/// the file manager and the call cards.
Models::MessageListEnvironment SharedListEnvironment(CallServices *services);

/// A chat's shared files for its dialog ("SharedFilesModel {}"); the "preview" image
/// provider finds its pictures through IPreviewMessageModel.
class QmlSharedFilesModel : public Models::SharedFilesModel,
                            public ContextAttached,
                            public ks::gui::IPreviewMessageModel
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlSharedFilesModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

    ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const override
    {
        return FindMessageByIds(sid, localId);
    }

private:
    QPointer<CallServices> m_services;
};

} // namespace QmlApp
