/*
 * Text, colour, clipboard and notification helpers for QML. The rich-text helpers elide the plain
 * text first and escape it afterwards, so that the width is measured on what the user sees and
 * markup inside the text is shown literally.
 */
#include "services/qmlutils.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

namespace QmlApp {

Utils::Utils(QObject *parent)
    : QObject(parent)
{
}

QString Utils::getEmojiElidedRichText(const QString &text, const QFont &font, int width,
    const QString &prefix, const QString &prefixColor) const
{
    const QFontMetrics metrics(font);
    // The prefix takes its share of the width first: with 200 pixels and a prefix of 60, the text
    // is elided to 140. A prefix wider than the space leaves 0, not a negative width.
    const int rest = qMax(0, width - metrics.horizontalAdvance(prefix));
    const QString elided = metrics.elidedText(text, Qt::ElideRight, rest);
    QString result = elided.toHtmlEscaped();
    if (!prefix.isEmpty())
        result = QStringLiteral("<span style=\"color:%1\">%2</span>")
                     .arg(prefixColor, prefix.toHtmlEscaped()) +
            result;
    return result;
}

// Returns the text unchanged; the font is ignored.
QString Utils::replaceEmojiWithPictures(const QString &text, const QFont &) const
{
    return text;
}

QString Utils::toHtmlEscaped(const QString &text) const
{
    return text.toHtmlEscaped();
}

QString Utils::getHighlightedText(const QString &text, const QString &filter, const QFont &font,
    const QColor &highlight, int width, const QColor &textColor) const
{
    const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(0, width));
    // Searches the elided text, so a match cut off by the ellipsis is not highlighted. An empty
    // filter counts as no match.
    const int at = filter.isEmpty() ? -1 : elided.indexOf(filter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return elided.toHtmlEscaped();
    // The three pieces are cut before escaping because the position refers to the unescaped text.
    return elided.left(at).toHtmlEscaped() +
        QStringLiteral("<span style=\"background-color:%1; color:%2\">%3</span>")
            .arg(highlight.name(QColor::HexArgb), textColor.name(),
                elided.mid(at, filter.size()).toHtmlEscaped()) +
        elided.mid(at + filter.size()).toHtmlEscaped();
}

QString Utils::formatVideoDuration(qint64 milliseconds) const
{
    // Rounds to the nearest second: 59500 ms gives 60 s and "01:00", while 59499 ms gives "00:59".
    // Hours appear only when above zero, so 3725000 ms gives "1:02:05".
    const qint64 seconds = (milliseconds + 500) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:").arg(hours) + minutesSeconds : minutesSeconds;
}

QColor Utils::getAvatarColor(const QString &id, bool dark) const
{
    static const QList<QColor> light { QColor("#5c6bc0"), QColor("#26a69a"), QColor("#ef6c00"),
        QColor("#8e24aa"), QColor("#43a047"), QColor("#1e88e5"), QColor("#d81b60"),
        QColor("#6d4c41") };
    static const QList<QColor> darker { QColor("#4753a0"), QColor("#1e8479"), QColor("#c45a00"),
        QColor("#741d8c"), QColor("#37843a"), QColor("#196fbd"), QColor("#b0164e"),
        QColor("#573d34") };
    const QList<QColor> &palette = dark ? darker : light;
    // Both palettes hold eight colours in matching positions, so an id keeps its slot when the
    // theme changes. Keep them the same length.
    return palette.at(int(qHash(id) % uint(palette.size())));
}

bool Utils::canPasteImageOrText() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    // Empty text does not count as something to paste, but an image alone does.
    return data && ((data->hasText() && !data->text().isEmpty()) || data->hasImage());
}

bool Utils::setClipboardImage(const QImage &image) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A null image leaves the clipboard's content untouched.
    if (!clipboard || image.isNull())
        return false;
    clipboard->setImage(image);
    return true;
}

void Utils::showNotification(int type, const QString &message, const QString &title)
{
    // Recorded as type, title, message, whereas the signal carries the message before the title.
    // Title and message are filled in by one call, so a "%3" inside the title is not replaced by
    // the message.
    m_notifications.append(QStringLiteral("%1|%2|%3").arg(type).arg(title, message));
    emit notificationShown(type, message, title);
}

QString Utils::appName() const
{
    return QStringLiteral("Kavro Solvek");
}

} // namespace QmlApp
