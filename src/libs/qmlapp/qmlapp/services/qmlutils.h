#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <functional>

class QPaintDevice;

namespace QmlApp {

/// The Utils singleton of Kavro.Utils: the enumerations the pages share and stateless
/// helpers that QML and the view models of other libraries call alike. GUI thread only.
class Utils : public QObject
{
    Q_OBJECT
    /// The scene graph draws with the CPU (Qt Quick's software back end), which draws no
    /// shader effects: no shadows, no masks.
    Q_PROPERTY(bool softwareRendering READ softwareRendering CONSTANT)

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
    enum SelectionMode { Inactive, Active };
    Q_ENUM(SelectionMode)
    enum PageHeaderMode { InactiveMode, ActiveMode, EditingMode, BalanceMode, SimpleTextInfoMode };
    Q_ENUM(PageHeaderMode)

    explicit Utils(QObject *parent = nullptr);
    ~Utils() override;

    static bool softwareRendering();

    // Phone numbers.
    /// Digits only; 11 digits from 8 start with 7; 14 or more from 810 lose that prefix.
    Q_INVOKABLE static QString cleanPhoneNumber(const QString &phoneNumber);
    /// "+7 999 111-22-33" for a Russian number, else the argument unchanged.
    Q_INVOKABLE static QString formatPhoneNumber(const QString &phoneNumber);
    Q_INVOKABLE static QString formatNumber(const QString &number);
    Q_INVOKABLE static bool validatePhoneNumber(const QString &phoneNumber);
    /// A filter holding a Russian number becomes its ten digits after the 7 or 8.
    static void updateFilterIfRuNumber(QString &filter);
    Q_INVOKABLE static bool isTransferableOrAddableNumber(const QString &number);

    // Dates and durations.
    Q_INVOKABLE static QString formatDateTime(const QDateTime &dateTime);
    static QString formatDateTime(const QDateTime &dateTime, const QDate &today);
    Q_INVOKABLE static QString formatTooltip(const QDateTime &dateTime);
    /// The application's locale (the system's outside the client).
    static QLocale appLocale();
    /// "mm:ss" or "H:mm:ss", rounded to the nearest second; hours go past 24.
    Q_INVOKABLE static QString formatVideoDuration(qint64 duration);
    Q_INVOKABLE static QmlApp::Utils::DateSection dateSection(const QDateTime &dateTime);
    /// The bucket as seen on `today`; weeks are ISO weeks of their week-year.
    static DateSection dateSection(const QDateTime &dateTime, const QDate &today);
    Q_INVOKABLE static QString formatBirthday(const QDateTime &date);

    // Number kinds and avatars.
    Q_INVOKABLE static QString getContactNumberTextByType(int type);
    Q_INVOKABLE static int getContactNumberTypeByText(const QString &text);
    Q_INVOKABLE static QColor getAvatarColor(const QString &id);
    Q_INVOKABLE static QColor getAvatarColor(const QString &id, bool isDarkTheme);

    // Files: a URL or a plain path.
    Q_INVOKABLE static qlonglong getFileSize(const QString &filePath);
    Q_INVOKABLE static QString getFileSizeString(const QString &filePath);
    /// The size as the chat's file messages write it ("1.50 Кб"), whatever the locale.
    Q_INVOKABLE static QString getFileSizeText(const QString &filePath);
    Q_INVOKABLE static QString getFileExtension(const QString &filePath);
    Q_INVOKABLE static QString getFileName(const QString &filePath);
    Q_INVOKABLE static bool isImageFile(const QString &filePath);
    Q_INVOKABLE static bool isAnimatedImageFile(const QString &filePath);
    Q_INVOKABLE static bool isVideoFile(const QString &filePath);
    Q_INVOKABLE static QString getVideoPreviewDataUrl(const QString &filePath);
    /// Why the picture cannot be a chat's avatar (file over 20 MB, a side under 200 or over
    /// 2048 pixels, no picture at all); empty when it can. Reads the file's header only.
    Q_INVOKABLE static QString checkChatAvatar(const QString &filePath);
    /// Opens the file with its program; a file the system would run is shown in its folder.
    Q_INVOKABLE static void openLocalFile(const QString &filePath);
    /// Opens a link from a text of the service or a peer, as the chat does: web and mail
    /// links only, mail links with their address, subject and body. False when refused.
    Q_INVOKABLE static bool openLink(const QString &link);
    /// The user's home folder as a file URL, the form a file dialog's folder takes.
    Q_INVOKABLE static QUrl homeFolder();
    /// The user's documents folder as a file URL; the home folder when there is none.
    Q_INVOKABLE static QUrl documentsFolder();
    /// Removes a file of the client's temporary or voice folders; anything else is refused.
    Q_INVOKABLE static void removeFile(const QUrl &url);
    /// The folders removeFile may remove from (the client adds its voice folder).
    static void setRemovableFolders(const QStringList &folders);
    static QStringList removableFolders();

    // Clipboard.
    Q_INVOKABLE static QString clipboardText();
    Q_INVOKABLE static void setClipboardText(const QString &text);
    Q_INVOKABLE static bool setClipboardImage(const QImage &image);
    Q_INVOKABLE static void copyToClipboard(const QString &text, bool richText = false);
    Q_INVOKABLE static bool canPasteImageOrText();

    // Client facts and navigation.
    Q_INVOKABLE static QString appName();
    Q_INVOKABLE static QString getProductId();
    /// Where getProductId reads the signed-in profile's product; the client sets it.
    static void setProductIdSource(std::function<QString()> source);
    Q_INVOKABLE static bool isRusLocale();
    Q_INVOKABLE static bool IsCapsLockOn();
    Q_INVOKABLE static void openSettingsTab(int tab);
    Q_INVOKABLE static QString getSiteNameFromUrl(const QString &url);
    Q_INVOKABLE static void showNotification(
        int type, const QString &message, const QString &title = QString());
    /// onClicked reaches only a titled information notice.
    static void showNotification(NotificationType type, const QString &message,
        const QString &title, const std::function<void()> &onClicked);
    Q_INVOKABLE static void restoreQmlFocus() { }
    Q_INVOKABLE static QString toHtmlEscaped(const QString &str);

    // Rich text for one line of a list row.
    Q_INVOKABLE static QString getHighlightedText(const QString &text, const QString &filter,
        const QFont &font, const QColor &highlight, int width, const QColor &textColor = QColor());
    static QString getHighlightedText(const QString &text, const QString &filter, const QFont &font,
        const QColor &highlight, int width, QPaintDevice *paintDevice,
        const QColor &textColor = QColor());
    Q_INVOKABLE static QString getEmojiElidedRichText(const QString &text, const QFont &font,
        int width, const QString &prefix = QString(),
        const QColor &prefixColor = QColor(0, 0, 0, 0));
    /// The text escaped, its emoji turned into pictures.
    Q_INVOKABLE static QString replaceEmojiWithPictures(const QString &text, const QFont &font);
    /// For markup the pages built themselves (already escaped): only the emoji become
    /// pictures.
    Q_INVOKABLE static QString replaceEmojiInMarkup(const QString &markup, const QFont &font);

    static QString forceReloadParameter() { return QStringLiteral("force=true"); }
    static QString pixmapToDataUrl(const QPixmap &pixmap);

signals:
    /// Every notice asked for, also when the client has no notice area (for the pages' tests).
    void notificationShown(int type, const QString &message, const QString &title);
};

} // namespace QmlApp
