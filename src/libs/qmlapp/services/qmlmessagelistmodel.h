#pragma once

#include <QtQml/QQmlParserStatus>

#include "models/messages/messagelistmodel.h"
#include "ui/previewmodels.h"

namespace QmlApp {

class CallServices;

/// The conversation's message list as the chat page makes it: it takes the client from its
/// engine's services when the page is complete and follows the chat sign-in. The preview
/// providers find its messages through IPreviewMessageModel.
class QmlMessageListModel : public Models::MessageListModel,
                            public QQmlParserStatus,
                            public ks::gui::IPreviewMessageModel
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlMessageListModel(QObject *parent = nullptr);
    /// A list over the given services (tests, pages made in C++).
    explicit QmlMessageListModel(CallServices *services, QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override;

    // IPreviewMessageModel
    ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const override
    {
        return FindMessageByIds(sid, localId);
    }

private:
    void Attach();

    CallServices *m_services = nullptr;
};

} // namespace QmlApp
