#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

namespace QmlApp {

/// The Utils singleton of Kavro.Utils:
/// its enumerations and the functions the shared components call.
class Utils : public QObject
{
    Q_OBJECT

public:
    enum DateSection {
        Today,
        Yesterday,
        ThisWeek,
        LastWeek,
        TwoWeeksAgo,
        ThisMonth,
        LastMonth,
        LongTimeAgo,
        Pinned
    };
    Q_ENUM(DateSection)
    enum DeliveryStatus { Sending, Sent, Delivered, Read, Failed, Unknown };
    Q_ENUM(DeliveryStatus)
    enum ChatType { Private, Group, Channel, System };
    Q_ENUM(ChatType)
    enum OnlineStatus { Online, Away, Occupied, Offline, Undefined };
    Q_ENUM(OnlineStatus)
    enum FileType { Fax, File, Audio, Video, Image, Voice };
    Q_ENUM(FileType)
    enum SendMode { None, Edit, Reply, Forward };
    Q_ENUM(SendMode)
    enum NotificationType { Message, Info, Error };
    Q_ENUM(NotificationType)
    enum MessageIcon { NoIcon, SmsIcon, VoiceIcon, PollIcon, RecordIcon, VideoCallIcon };
    Q_ENUM(MessageIcon)
    enum PageHeaderMode { InactiveMode, ActiveMode, EditingMode, BalanceMode, SimpleTextInfoMode };
    Q_ENUM(PageHeaderMode)

    explicit Utils(QObject *parent = nullptr);

    /// The text escaped, elided to width in font, behind an optional coloured prefix.
    Q_INVOKABLE QString getEmojiElidedRichText(const QString &text, const QFont &font, int width,
        const QString &prefix = QString(), const QString &prefixColor = QString()) const;
    Q_INVOKABLE QString replaceEmojiWithPictures(const QString &text, const QFont &font) const;
    Q_INVOKABLE QString toHtmlEscaped(const QString &text) const;
    Q_INVOKABLE QString getHighlightedText(const QString &text, const QString &filter,
        const QFont &font, const QColor &highlight, int width, const QColor &textColor) const;
    Q_INVOKABLE QString formatVideoDuration(qint64 milliseconds) const;
    Q_INVOKABLE QColor getAvatarColor(const QString &id, bool dark) const;
    Q_INVOKABLE bool canPasteImageOrText() const;
    Q_INVOKABLE bool setClipboardImage(const QImage &image) const;
    Q_INVOKABLE void showNotification(
        int type, const QString &message, const QString &title = QString());
    Q_INVOKABLE QString appName() const;

    /// The notices asked for (for tests): "type|title|message".
    QStringList notifications() const { return m_notifications; }

signals:
    void notificationShown(int type, const QString &message, const QString &title);

private:
    QStringList m_notifications;
};

} // namespace QmlApp
