#pragma once

#include <QtCore/QPointer>

#include "models/messages/messagelistmodel.h"
#include "qmlapp/clientcontext.h"
#include "ui/previewmodels.h"

namespace QmlApp {

class CallServices;
class ImageTextPasteChooser;

/// The conversation's message list as the chat page makes it: it takes the client from its
/// engine's services when the page is complete and follows the chat sign-in. The preview
/// providers find its messages through IPreviewMessageModel.
class QmlMessageListModel : public Models::MessageListModel,
                            public ContextAttached,
                            public ks::gui::IPreviewMessageModel
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    /// Asks whether a pasted text with a picture goes as the picture or as the text; the chat
    /// page sets it (an ImageTextPasteChooser) before its composer can paste. Typed as an
    /// object: the chooser's QML module is not one this module depends on.
    Q_PROPERTY(QObject *imageTextPasteChooser READ imageTextPasteChooser WRITE
            setImageTextPasteChooser NOTIFY imageTextPasteChooserChanged)

public:
    explicit QmlMessageListModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

    // IPreviewMessageModel
    ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const override
    {
        return FindMessageByIds(sid, localId);
    }

    QObject *imageTextPasteChooser() const;
    void setImageTextPasteChooser(QObject *chooser);

signals:
    void imageTextPasteChooserChanged();

private:
    void Attach();

    CallServices *m_services = nullptr;
    QPointer<const ClientContext> m_context;
    QPointer<ImageTextPasteChooser> m_chooser;
};

} // namespace QmlApp
