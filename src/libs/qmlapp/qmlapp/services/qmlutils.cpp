/*
 * Offers pages and C++ code helpers for phone numbers, dates, files, the clipboard, links and
 * notices. The shared state sits in function-local statics: the live instances, the folders
 * removeFile() may delete from and the source of the product id. File helpers mostly pass their
 * argument through UtilsResolvePath(), so URLs and plain paths both work, and formatted texts take
 * their language from UtilsAppLocale(). A notice goes to the notice manager first and is then
 * announced by each live instance. The statics have no lock, so their users must share one thread.
 */
#include "qmlapp/services/qmlutils.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtQuick/QQuickWindow>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/tools/externallink.h"
#include "common/tools/keyboard.h"
#include "common/tools/phonedigits.h"
#include "ksgui/app/application.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contactcardhelpers.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/app/application.h"
#include "libks/app/noticemanager.h"
#include "libks/app/services.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "models/glue/uiglue.h"
#include "models/utils/datesection.h"
#include "models/utils/datetext.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

namespace {

// Live singletons, so that a notice asked for from C++ also reaches the pages' spies.
QList<Utils *> &UtilsInstances()
{
    // Holds plain pointers and owns nothing; the constructor and destructor of Utils keep the list
    // exact.
    static QList<Utils *> instances;
    return instances;
}

QStringList &UtilsRemovableFolders()
{
    static QStringList folders;
    return folders;
}

std::function<QString()> &UtilsProductIdSource()
{
    static std::function<QString()> source;
    return source;
}

QLocale UtilsAppLocale()
{
    // Any other kind of application object, or none at all, falls back to the default locale.
    if (const auto *app = dynamic_cast<common::app::Application *>(QCoreApplication::instance()))
        return app->GetLocale();
    return QLocale();
}

// A "file:" URL gives its local path; anything else is taken as a path already.
QString UtilsResolvePath(const QString &filePath)
{
    // A Windows path such as C:/a.png parses as a URL of scheme "c". That is not a local file URL,
    // so the path comes back unchanged.
    const QUrl url(filePath, QUrl::TolerantMode);
    return url.isLocalFile() ? url.toLocalFile() : filePath;
}

ks::app::NoticeManager *UtilsNoticeManager()
{
    // Null when the application is of another type or has no services yet, so callers must check
    // the result.
    const auto *app = dynamic_cast<ks::Application *>(QCoreApplication::instance());
    const ks::Services *services = app ? app->GetServices() : nullptr;
    return services ? services->GetNoticeManager() : nullptr;
}

bool UtilsIsInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // The path must already be canonical; only the folder is resolved here, and one that does not
    // exist contains nothing. The added slash keeps /data/ab from counting as inside /data/a.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && path.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

Utils::Utils(QObject *parent)
    : QObject(parent)
{
    UtilsInstances().append(this);
}

Utils::~Utils()
{
    // A pointer left in the list would be used by the next showNotification() after this object is
    // gone.
    UtilsInstances().removeOne(this);
}

bool Utils::softwareRendering()
{
    // Named by the rendering option, by the client for a display without direct rendering,
    // or by QT_QUICK_BACKEND once the first window exists.
    return QQuickWindow::sceneGraphBackend() == QLatin1String("software");
}

QString Utils::cleanPhoneNumber(const QString &phoneNumber)
{
    return tools::phone::CleanDigits(phoneNumber);
}

QString Utils::formatPhoneNumber(const QString &phoneNumber)
{
    const QString cleaned = cleanPhoneNumber(phoneNumber);
    // A cleaned 70001112233 becomes "+7 000 111-22-33". For any other length or first digit the
    // input is returned as it was given, not in its cleaned form.
    if (cleaned.size() != 11 || !cleaned.startsWith(QLatin1Char('7')))
        return phoneNumber;
    return QStringLiteral("+7 %1 %2-%3-%4")
        .arg(cleaned.mid(1, 3), cleaned.mid(4, 3), cleaned.mid(7, 2), cleaned.mid(9, 2));
}

QString Utils::formatNumber(const QString &number)
{
    // An at sign marks a SIP address, whose digits must not be regrouped.
    return number.contains(QLatin1Char('@')) ? number : formatPhoneNumber(number);
}

bool Utils::validatePhoneNumber(const QString &phoneNumber)
{
    // The limits apply to the cleaned number, so separators do not count; 6 and 16 are both
    // accepted.
    const int digits = int(cleanPhoneNumber(phoneNumber).size());
    return digits >= 6 && digits <= 16;
}

void Utils::updateFilterIfRuNumber(QString &filter)
{
    static const QRegularExpression separators(QStringLiteral("[\\s()+-]"));
    static const QRegularExpression ruNumber(QStringLiteral("[78]\\d{10}"));
    // The work is done on a copy so that a filter that is not such a number keeps its separators.
    // "8 (000) 111-22-33" is stripped to 80001112233 and ends up as 0001112233, the same filter
    // that a leading +7 gives.
    QString copy = filter;
    copy.remove(separators);
    if (!ruNumber.match(copy).hasMatch())
        return;
    copy.remove(0, 1);
    filter = copy;
}

bool Utils::isTransferableOrAddableNumber(const QString &number)
{
    // Empty and one-character texts are refused before either check runs.
    if (number.size() < 2)
        return false;
    return ks::addressbook::IsPhoneNumber(number) || ks::addressbook::IsExternalSipAddress(number);
}

QString Utils::formatDateTime(const QDateTime &dateTime)
{
    // The overload that takes the day gives results independent of the clock.
    return formatDateTime(dateTime, QDate::currentDate());
}

QString Utils::formatDateTime(const QDateTime &dateTime, const QDate &today)
{
    return Models::dateTimeText(dateTime, today, UtilsAppLocale());
}

QString Utils::formatTooltip(const QDateTime &dateTime)
{
    return Models::dateTimeTooltip(dateTime, UtilsAppLocale());
}

QLocale Utils::appLocale()
{
    return UtilsAppLocale();
}

QString Utils::formatVideoDuration(qint64 duration)
{
    if (duration <= 0)
        return QStringLiteral("00:00");
    // Milliseconds are rounded to the nearest second: 1499 gives 1 and 1500 gives 2. A duration of
    // 3725400 becomes 3725 seconds and shows as "1:02:05"; below one hour the hours are left out.
    const qint64 seconds = (duration + 500) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:").arg(hours) + minutesSeconds : minutesSeconds;
}

Utils::DateSection Utils::dateSection(const QDateTime &dateTime)
{
    return dateSection(dateTime, QDate::currentDate());
}

// The models' lists group their rows under the same sections.
static_assert(int(Models::DateSection::Today) == Utils::Today &&
    int(Models::DateSection::LongTimeAgo) == Utils::LongTimeAgo &&
    int(Models::DateSection::Pinned) == Utils::Pinned);

Utils::DateSection Utils::dateSection(const QDateTime &dateTime, const QDate &today)
{
    // The cast relies on both enums using the same numbers, which the assertion above checks at
    // three of the values. A section added to one enum needs the same place in the other.
    return DateSection(Models::dateSectionOf(dateTime, today));
}

QString Utils::formatBirthday(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDate day = date.date();
    // monthName() gives the form that stands beside a day number, which in Russian differs from
    // the standalone name.
    return QStringLiteral("%1 %2 %3")
        .arg(day.day())
        .arg(UtilsAppLocale().monthName(day.month(), QLocale::LongFormat))
        .arg(day.year());
}

QString Utils::getContactNumberTextByType(int type)
{
    return ks::gui::addressbook::GetNumberTypeCaption(type);
}

int Utils::getContactNumberTypeByText(const QString &text)
{
    // The position in this table is the returned type, so the order must not change: the third
    // caption gives 2. The macro only marks the texts for translation; the lookup below translates
    // them at run time.
    static const char *const reverseCaptions[] = { QT_TRANSLATE_NOOP("QObject", "городской"),
        QT_TRANSLATE_NOOP("QObject", "рабочий"), QT_TRANSLATE_NOOP("QObject", "мобильный"),
        QT_TRANSLATE_NOOP("QObject", "основной"), QT_TRANSLATE_NOOP("QObject", "дом. факс"),
        QT_TRANSLATE_NOOP("QObject", "раб. факс"), QT_TRANSLATE_NOOP("QObject", "факс"),
        QT_TRANSLATE_NOOP("QObject", "внутренний"), QT_TRANSLATE_NOOP("QObject", "sip"),
        QT_TRANSLATE_NOOP("QObject", "skype"), QT_TRANSLATE_NOOP("QObject", "другой"),
        QT_TRANSLATE_NOOP("QObject", "e-mail") };
    // Both sides ignore case, so a capitalised translation still matches what it shows.
    const QString wanted = text.toLower();
    for (int type = 0; type < int(std::size(reverseCaptions)); ++type)
        if (QCoreApplication::translate("QObject", reverseCaptions[type]).toLower() == wanted)
            return type;
    // One past the last index of the table, which stands for a caption that matched nothing.
    return 12;
}

QColor Utils::getAvatarColor(const QString &id)
{
    return ks::addressbook::GetAvatarColor(id);
}

QColor Utils::getAvatarColor(const QString &id, bool isDarkTheme)
{
    return ks::addressbook::GetAvatarColor(id, isDarkTheme);
}

qlonglong Utils::getFileSize(const QString &filePath)
{
    // Expects a file URL, as toLocalFile() is empty for anything else and the size is then 0.
    // Folders and missing files also give 0.
    const QFileInfo info(QUrl(filePath).toLocalFile());
    return info.exists() && info.isFile() ? info.size() : 0;
}

// An empty result means the picture is accepted; otherwise the text is the translated reason to
// show. The limits themselves pass: 20971520 bytes and sides of 200 or 2048 pixels are fine.
QString Utils::checkChatAvatar(const QString &filePath)
{
    constexpr qint64 maxMegabytes = 20;
    constexpr int minSide = 200;
    constexpr int maxSide = 2048;
    const QFileInfo info(UtilsResolvePath(filePath));
    const auto text = [](const char *source) {
        return QCoreApplication::translate("AvatarEditor", source);
    };
    // The file size is checked first, so an oversized file is refused without being opened as an
    // image.
    if (info.isFile() && info.size() > maxMegabytes * 1024 * 1024)
        return text("Слишком большое изображение. Изображение не может быть больше %1 Мб.")
            .arg(maxMegabytes);
    // QImageReader::size() takes the dimensions without decoding the picture. The size is invalid
    // for a missing file and for one the reader cannot measure, and both end in the same message.
    const QSize size = info.isFile() ? QImageReader(info.filePath()).size() : QSize();
    if (!size.isValid())
        return text("Не удалось открыть изображение.");
    if (size.width() < minSide || size.height() < minSide)
        return text("Слишком маленькое изображение. Ширина и высота изображения не могут быть "
                    "меньше ") +
            QString::number(minSide) + QStringLiteral("px.");
    if (size.width() > maxSide || size.height() > maxSide)
        return text("Слишком большое изображение. Ширина и высота изображения не могут быть "
                    "больше ") +
            QString::number(maxSide) + QStringLiteral("px.");
    return QString();
}

QString Utils::getFileSizeString(const QString &filePath)
{
    const QFileInfo info(UtilsResolvePath(filePath));
    const qint64 size = info.isFile() ? info.size() : 0;
    // The traditional format divides by 1024, so 1536 bytes show as 1.50 with the locale's own
    // decimal sign.
    return UtilsAppLocale().formattedDataSize(size, 2, QLocale::DataSizeTraditionalFormat);
}

QString Utils::getFileSizeText(const QString &filePath)
{
    const QFileInfo info(UtilsResolvePath(filePath));
    return ks::gui::history::FormatFileSize(info.isFile() ? info.size() : 0);
}

QString Utils::getFileExtension(const QString &filePath)
{
    // suffix() is the part after the last dot, so "a.tar.gz" gives "gz".
    return QFileInfo(UtilsResolvePath(filePath)).suffix();
}

QString Utils::getFileName(const QString &filePath)
{
    return QFileInfo(UtilsResolvePath(filePath)).fileName();
}

bool Utils::isImageFile(const QString &filePath)
{
    const QString suffix = getFileExtension(filePath);
    if (suffix.isEmpty())
        return false;
    // Only the name is judged and the file need not exist. The list depends on the image plugins
    // installed with Qt.
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        if (QString::fromLatin1(format).compare(suffix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Utils::isAnimatedImageFile(const QString &filePath)
{
    const QString path = UtilsResolvePath(filePath);
    const QString suffix = QFileInfo(path).suffix();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QImageReader reader(path);
        if (reader.canRead()) {
            // Some formats cannot tell their frame count, so the second test tries to reach the
            // second frame, index 1. For a readable file the content decides: a GIF with a single
            // frame is not animated.
            if (reader.imageCount() >= 2)
                return true;
            return reader.supportsAnimation() && reader.jumpToImage(1);
        }
    }
    // Reached only when the file is missing or unreadable, where the extension is the best hint
    // left.
    static const QStringList animated { QStringLiteral("gif"), QStringLiteral("mng"),
        QStringLiteral("webp") };
    return animated.contains(suffix, Qt::CaseInsensitive);
}

bool Utils::isVideoFile(const QString &filePath)
{
    static const QStringList videos { QStringLiteral("3gp"), QStringLiteral("avi"),
        QStringLiteral("m2ts"), QStringLiteral("m4v"), QStringLiteral("mkv"), QStringLiteral("mov"),
        QStringLiteral("mp4"), QStringLiteral("mpeg"), QStringLiteral("mpg"), QStringLiteral("mts"),
        QStringLiteral("webm"), QStringLiteral("wmv") };
    return videos.contains(getFileExtension(filePath), Qt::CaseInsensitive);
}

QString Utils::getVideoPreviewDataUrl(const QString &filePath)
{
    // No frame grabber on this platform yet: the pages show the file's icon instead.
    Q_UNUSED(filePath)
    return {};
}

bool Utils::openLink(const QString &link)
{
    return tools::url::OpenExternalLink(QUrl(link));
}

void Utils::openLocalFile(const QString &filePath)
{
    const QString path = UtilsResolvePath(filePath);
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // A program or script handed over by a chat partner must not start with one click.
    if (info.isFile() && info.isExecutable()) {
        // absolutePath() is the folder that holds the file, so the user sees the program without
        // starting it.
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
        return;
    }
    // Folders arrive here too: they can count as executable, but the isFile() test above lets them
    // pass.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Utils::removeFile(const QUrl &url)
{
    const QString path = url.toLocalFile();
    // Links and ".." are resolved first, so the path is judged by where it really leads. A file
    // that does not exist gives an empty result and stays refused.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    bool allowed = false;
    if (!canonical.isEmpty()) {
        for (const QString &folder : UtilsRemovableFolders())
            allowed = allowed || UtilsIsInside(canonical, folder);
        // Climbs from the file's folder towards the root until a temporary folder is found. For
        // /tmp/x/y.png it asks about /tmp/x and then /tmp; the root itself is not asked about.
        for (QDir dir = QFileInfo(canonical).dir(); !allowed && !dir.isRoot(); dir.cdUp())
            allowed = common::Shell::IsTempPath(dir.path());
    }
    // Deletion is tried only for an allowed path. A refusal and a failed deletion leave the same
    // warning.
    if (!allowed || !QFile::remove(path))
        LOG_WARN() << "Failed to remove file " << path;
}

void Utils::setRemovableFolders(const QStringList &folders)
{
    // Replaces the whole list, so a caller must pass all the folders it wants to keep.
    UtilsRemovableFolders() = folders;
}

QStringList Utils::removableFolders()
{
    return UtilsRemovableFolders();
}

QUrl Utils::homeFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

QUrl Utils::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that was never created; the home folder then takes
    // its place.
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        return homeFolder();
    return QUrl::fromLocalFile(documents);
}

QString Utils::clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void Utils::setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool Utils::setClipboardImage(const QImage &image)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A null image is refused so that the present clipboard content survives, and the result tells
    // the caller nothing was copied.
    if (!clipboard || image.isNull())
        return false;
    clipboard->setImage(image);
    return true;
}

void Utils::copyToClipboard(const QString &text, bool richText)
{
    if (!richText) {
        QString plain = text;
        // Qt's text editors separate the paragraphs of a selection with U+2029, which other
        // programs may not show as a line break.
        plain.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
        setClipboardText(plain);
        return;
    }
    QTextDocument document;
    document.setHtml(text);
    // Emoji pictures carry their key in the image name; they go back to characters.
    QString plain;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The newline goes between blocks, so the text does not start with an empty line.
        if (block != document.begin())
            plain += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                // Keeps the file name up to its first dot: a name ending in "/1f1f7_1f1fa.png"
                // gives the key "1f1f7_1f1fa".
                const QString key =
                    name.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
                QString characters;
                for (const QString &part : key.split(QLatin1Char('_'))) {
                    bool ok = false;
                    // Each part is a code point in hexadecimal, so that key yields two, which
                    // together form one flag. A single part that is not a number discards the
                    // whole picture, and an ordinary image therefore adds nothing to the text.
                    const uint code = part.toUInt(&ok, 16);
                    if (!ok) {
                        characters.clear();
                        break;
                    }
                    const char32_t c = code;
                    // fromUcs4() writes code points above U+FFFF as surrogate pairs, which a
                    // single QChar could not hold.
                    characters += QString::fromUcs4(&c, 1);
                }
                plain += characters;
            } else {
                plain += fragment.text();
            }
        }
    }
    plain.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    // A line break inside a paragraph appears in the document as U+2028 and needs its own
    // replacement.
    plain.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    setClipboardText(plain);
}

bool Utils::canPasteImageOrText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return false;
    // Text is tested first, so the image is fetched only when there is none. An announced image
    // may still turn out null, hence the conversion.
    if (data->hasText() && !data->text().isEmpty())
        return true;
    return data->hasImage() && !qvariant_cast<QImage>(data->imageData()).isNull();
}

QString Utils::appName()
{
    return QStringLiteral("Kavro Solvek");
}

QString Utils::getProductId()
{
    const auto &source = UtilsProductIdSource();
    // Empty until setProductIdSource() has supplied a function.
    return source ? source() : QString();
}

void Utils::setProductIdSource(std::function<QString()> source)
{
    UtilsProductIdSource() = std::move(source);
}

bool Utils::isRusLocale()
{
    // The interface language the application applied at start, not the stored setting,
    // which may name the system's "C" or a language the client has no texts in.
    return QLocale().name() == QLatin1String("ru_RU");
}

bool Utils::IsCapsLockOn()
{
    return tools::Keyboard::IsCapsLock();
}

void Utils::openSettingsTab(int tab)
{
    // Numbers outside 0 to 13 are ignored, as is the request when there is no glue object.
    if (tab < 0 || tab > 13)
        return;
    if (Glue::UiGlue *glue = Glue::UiGlue::create(nullptr, nullptr))
        glue->openSettingsTab(tab);
}

QString Utils::getSiteNameFromUrl(const QString &url)
{
    QString host = QUrl(url).host(QUrl::FullyDecoded);
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    const int dot = int(host.indexOf(QLatin1Char('.')));
    if (dot >= 0)
        host.truncate(dot);
    // Text without a scheme has no host, and indexing the empty string would be out of range.
    if (!host.isEmpty())
        host[0] = host.at(0).toUpper();
    return host;
}

void Utils::showNotification(int type, const QString &message, const QString &title)
{
    // The number is checked before the cast, so the overload below receives a real enum value.
    if (type < Message || type > Error)
        return;
    showNotification(NotificationType(type), message, title, {});
}

void Utils::showNotification(NotificationType type, const QString &message, const QString &title,
    const std::function<void()> &onClicked)
{
    if (type < Message || type > Error)
        return;
    if (ks::app::NoticeManager *notices = UtilsNoticeManager()) {
        // The title picks the kind of notice: without one, Message and Info become a warning.
        // onClicked is passed on only with a titled Message or Info and is dropped otherwise.
        switch (type) {
        case Message:
        case Info:
            if (title.isEmpty())
                notices->ShowWarning(message);
            else
                notices->ShowInfo(title, message, onClicked);
            break;
        case Error:
            if (title.isEmpty())
                notices->ShowError(message);
            else
                notices->ShowTitledError(title, message);
            break;
        }
    }
    // Runs even without a notice manager. The loop uses a copy of the list, so a slot that creates
    // another Utils does not disturb it.
    const QList<Utils *> instances = UtilsInstances();
    for (Utils *utils : instances)
        emit utils->notificationShown(type, message, title);
}

QString Utils::toHtmlEscaped(const QString &str)
{
    return str.toHtmlEscaped();
}

QString Utils::pixmapToDataUrl(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes and must be open before save(). If either step fails,
    // the result is empty rather than a broken data URL.
    if (!buffer.open(QIODevice::WriteOnly) || !pixmap.save(&buffer, "PNG"))
        return {};
    return QStringLiteral("data:image/png;base64,%1").arg(QString::fromLatin1(bytes.toBase64()));
}

} // namespace QmlApp
