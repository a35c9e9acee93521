#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

class ProfileSettings;

namespace QmlApp {

/// The key that sends a message.
namespace ChatSendingType {
Q_NAMESPACE
enum Value : int { Enter = 0, CtrlPlusEnter = 1 };
Q_ENUM_NS(Value)
} // namespace ChatSendingType

/// The Chats page: the sending key, where downloads go and whether images download by
/// themselves, all saved at once; and marking every chat and call as seen.
class ChatPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl downoloadFolderPath READ downoloadFolderPath WRITE setDownoloadFolderPath NOTIFY
            downloadFolderPathChanged)
    Q_PROPERTY(QString downoloadFolderPathString READ downoloadFolderPathString NOTIFY
            downloadFolderPathChanged)
    Q_PROPERTY(bool askForFolder READ askForFolder WRITE setAskForFolder NOTIFY askForFolderChanged)
    Q_PROPERTY(bool automaticallyDownloadImages READ automaticallyDownloadImages WRITE
            setAutomaticallyDownloadImages NOTIFY automaticallyDownloadImagesChanged)
    Q_PROPERTY(QmlApp::ChatSendingType::Value sendingType READ sendingType WRITE setSendingType
            NOTIFY sendingTypeChanged)
    Q_PROPERTY(bool linkPreviews READ linkPreviews WRITE setLinkPreviews NOTIFY linkPreviewsChanged)

public:
    explicit ChatPageHandler(QObject *parent = nullptr);
    explicit ChatPageHandler(const ClientContext *context, QObject *parent = nullptr);

    QUrl downoloadFolderPath() const;
    /// An empty URL (a cancelled folder dialog) stores nothing.
    void setDownoloadFolderPath(const QUrl &folder);
    /// The folder downloads go to, the profile's default when none is chosen.
    QString downoloadFolderPathString() const;
    bool askForFolder() const;
    void setAskForFolder(bool on);
    bool automaticallyDownloadImages() const;
    void setAutomaticallyDownloadImages(bool on);
    /// Ctrl with Enter or with Return reads as CtrlPlusEnter; anything else as Enter.
    ChatSendingType::Value sendingType() const;
    void setSendingType(ChatSendingType::Value type);
    /// Whether previews of the links in messages are fetched and shown (the Chat group's
    /// web page preview switch).
    bool linkPreviews() const;
    void setLinkPreviews(bool on);

    Q_INVOKABLE void markAsRead() const;
    Q_INVOKABLE void openFolder() const;
    Q_INVOKABLE void refreshData();

signals:
    void downloadFolderPathChanged();
    void askForFolderChanged();
    void automaticallyDownloadImagesChanged();
    void sendingTypeChanged();
    void linkPreviewsChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    QString effectiveFolder() const;
    void writeSwitch(const QString &key, bool on, void (ChatPageHandler::*changed)());

    HeldContext m_context;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
