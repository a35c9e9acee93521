#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <functional>

#include "kschat/iconversation.h"
#include "models/messages/textorpicturechooser.h"
#include "qmlapp/clientcontext.h"

class QMimeData;

namespace ks::gui {
class PasteImageProvider;
}

namespace QmlApp {

/// A paste of a text with a picture: the user sends it as the picture (with an optional
/// comment) or as text, to the conversation it was pasted in. The message list fills it on
/// each paste; the page shows the choice and calls `send`.
class ImageTextPasteChooser : public QObject,
                              public ContextAttached,
                              public Models::TextOrPictureChooser
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus Models::TextOrPictureChooser)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
    Q_PROPERTY(
        bool sendByPicture READ sendByPicture WRITE setSendByPicture NOTIFY sendByPictureChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)

public:
    /// Where the choice goes: the chat's conversation controller.
    struct Sender
    {
        std::function<void(
            const ks::chat::IConversationPtr &, const QList<QUrl> &files, const QString &comment)>
            sendFiles;
        /// Trims the text and sends nothing for an empty one.
        std::function<void(const ks::chat::IConversationPtr &, const QString &text)> sendMessage;
    };

    /// From QML: the controller of the engine's client context, the engine's picture provider.
    explicit ImageTextPasteChooser(QObject *parent = nullptr);
    ImageTextPasteChooser(
        Sender sender, ks::gui::PasteImageProvider *provider, QObject *parent = nullptr);
    ~ImageTextPasteChooser() override;

    /// The clipboard's data holds a text and a picture, and no file or link list.
    static bool hasTextAndImage(const QMimeData *data);
    /// A new choice: as the picture, without comment.
    void reset();
    void setMimeData(const QMimeData *data);
    void setConversation(const ks::chat::IConversationPtr &conversation);
    bool offer(const QMimeData *content, const ks::chat::IConversationPtr &conversation) override;

    QString text() const { return m_text; }
    QImage image() const { return m_image; }
    bool sendByPicture() const { return m_sendByPicture; }
    void setSendByPicture(bool on);
    QString comment() const { return m_comment; }
    void setComment(const QString &comment);

    Q_INVOKABLE void send();

    /// The largest picture file that is sent.
    static constexpr qint64 kMaxPictureBytes = 2147483648LL;

signals:
    void textChanged();
    void imageChanged();
    void sendByPictureChanged();
    void commentChanged();

protected:
    /// Made by a page: the choice goes to the client's conversation controller.
    void attachContext(const ClientContext *context) override;

private:
    void ResolveFromEngine();
    void SendPicture();

    QString m_text;
    QImage m_image;
    bool m_sendByPicture = true;
    QString m_comment;
    ks::chat::IConversationPtr m_conversation;
    ks::gui::PasteImageProvider *m_provider = nullptr;
    Sender m_sender;
    bool m_resolved = false;
};

} // namespace QmlApp
