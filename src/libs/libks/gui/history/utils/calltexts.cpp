/*
 * Builds the texts of call, conference and video-meeting entries, and draws the unread badge into
 * icons. The text functions question the message through the call helpers and return an empty
 * string where there is nothing to say; GetCallKindText holds the captions that several of them
 * share. For the badge, GetBadgeText turns a count into a short text, NoticeSvgData puts it into
 * an SVG template, and the two Create functions render that either alone or over the application
 * icon.
 */
#include "libks/gui/history/utils/calltexts.h"

#include "common/tools/datewatcher.h"
#include "kschat/imessage.h"
#include "ksgui/gui/cs/colorschemereader.h"
#include "ksgui/gui/cs/utils.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/gui/history/base/utils/formatting.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace ks::gui::history {

namespace {

const char kCallTextsNoticeSvg[] = ":/icon/zavez_icon_16x16_notice.svg";
// Used when the program runs without a palette (tests, early start-up).
const char kCallTextsFallbackBadgeColor[] = "#e53935";

// Translations must be filed under the context "QObject" to be found; without one the Russian
// source text is shown.
QString CallTextsTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Fills the template's two placeholders, {!} with the text and {color} with the palette's error
// accent. If the resource cannot be opened the data stays empty, and the renderer has nothing to
// draw.
QByteArray NoticeSvgData(const QString &text)
{
    QFile file(QString::fromLatin1(kCallTextsNoticeSvg));
    QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QString color = common::gui::cs::Utils::GetColorSchemeReader().getColorAsText(
        common::gui::cs::Colors::AccentError);
    if (color.isEmpty())
        color = QString::fromLatin1(kCallTextsFallbackBadgeColor);
    data.replace("{!}", text.toLocal8Bit());
    data.replace("{color}", color.toLocal8Bit());
    return data;
}

} // namespace

// The flags are matched as whole values, not bit by bit: a combination such as 2 | 4 = 6 gives an
// empty text.
QString GetCallKindText(int kind)
{
    switch (kind) {
    case 1:
        return CallTextsTr("Отмененный вызов");
    case 2:
        return CallTextsTr("Пропущенный вызов");
    case 4:
        return CallTextsTr("Входящий вызов");
    case 8:
        return CallTextsTr("Исходящий вызов");
    case 16:
        return CallTextsTr("Активный вызов");
    default:
        return {};
    }
}

QString GetCallDirectionText(bool outgoing, bool missed)
{
    // Outgoing wins: missed is looked at only for incoming calls.
    if (outgoing)
        return GetCallKindText(8);
    return GetCallKindText(missed ? 2 : 4);
}

QString GetCallAnsweredElsewhereText(bool onOtherDevice, bool byOtherUser)
{
    // When both flags are set, the other user takes precedence over the other device.
    if (byOtherUser)
        return CallTextsTr("Принят другим пользователем");
    if (onOtherDevice)
        return CallTextsTr("Принят на другом устройстве");
    return {};
}

QString GetCallStateText(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    if (!IsCall(message))
        return {};
    // Must come first: a call still going on is shown as active before it is tested for being
    // cancelled or missed.
    if (!IsCallFinished(message, context))
        return GetCallKindText(16);
    if (IsCancelledCall(message, context))
        return GetCallKindText(1);
    // An outgoing call is not called missed here; like an answered one, it ends with an empty
    // text.
    if (!IsOutgoing(message) && IsMissedCall(message, context))
        return GetCallKindText(2);
    return {};
}

QString GetConferenceResultText(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    if (!message)
        return {};
    if (!IsConferenceFinished(message))
        return CallTextsTr("Продолжается");
    // The first leg only decides whether there was a conversation; the length shown is that of the
    // whole call. With a zero first leg, one's own conference counts as cancelled and another's as
    // missed.
    if (GetFirstLegDuration(message) != 0)
        return FormatDuration(int(GetCallDuration(message, context)));
    return GetCallKindText(IsOutgoing(message) ? 1 : 2);
}

QString GetConferenceCaption(const ks::chat::IMessagePtr &message,
    ks::addressbook::AddressBookManager *manager, const CallContext &context)
{
    if (!message)
        return {};
    const auto contacts =
        ks::addressbook::FindContactsByNumber(GetCallNumbers(message, true, context), manager);
    QStringList titles;
    for (const auto &contact : contacts) {
        if (contact)
            titles.append(contact->GetTitle());
    }
    // Makes the caption independent of the order in which the contacts are found. Capitals come
    // before small letters: "b", "a", "B" become "B, a, b".
    titles.sort(Qt::CaseSensitive);
    return titles.join(QStringLiteral(", "));
}

QString GetVcsTitle(const ks::chat::IMessagePtr &message)
{
    // The payload is read only after the type check, as other messages need not carry one.
    return IsVcsCall(message) ? GetCallPayload(message)->GetVcsTitle() : QString();
}

QString GetVcsStartText(const ks::chat::IMessagePtr &message)
{
    if (!IsVcsCall(message))
        return {};
    const QDateTime start = GetCallPayload(message)->GetVcsStart();
    if (!start.isValid())
        return {};
    // The quotes in the format keep the letter between them literal. The format itself is
    // translated, so a language can arrange the date its own way.
    return start.toTimeZone(tools::DateWatcher::CurrentTimeZone())
        .toString(CallTextsTr("dd.MM.yyyy 'в' hh:mm"));
}

QString GetVcsStateText(const ks::chat::IMessagePtr &message, const QString &ownUserId)
{
    if (!IsVcsCall(message) || !GetCallPayload(message)->GetVcsStart().isValid())
        return {};
    QString text;
    // In an active meeting the user's own state is preferred; the general texts below serve when
    // it gives none.
    if (IsVcsActive(message)) {
        const auto members = GetVcsMembers(message);
        for (const auto &member : members) {
            if (member.kind != 1)
                continue;
            // The user's id is the part after the first '#': "x#42" gives "42". An id without '#'
            // gives an empty string, which equals only an empty ownUserId.
            const QStringList parts = member.id.split(QLatin1Char('#'));
            if ((parts.size() > 1 ? parts.at(1) : QString()) != ownUserId)
                continue;
            if (member.state == 0)
                text = CallTextsTr("Вы участвуете");
            else if (member.state == 2)
                text = CallTextsTr("Вы приглашены");
            // The first entry of the user decides, even if its state is neither 0 nor 2 and leaves
            // the text empty.
            break;
        }
    }
    if (text.isEmpty()) {
        // Asked before the active test, so a meeting that counts as missed says so even while it
        // is running.
        if (IsVcsMissed(message, ownUserId))
            text = CallTextsTr("Пропущенный");
        else if (IsVcsActive(message))
            text = CallTextsTr("Идёт сейчас");
        else
            text = CallTextsTr("Завершена");
    }
    return text;
}

const QIcon &GetApplicationIcon()
{
    static const QIcon icon(QStringLiteral(":/icon/logo.ico"));
    return icon;
}

QString GetBadgeText(int count)
{
    // The empty text tells both icon makers below that there is no badge to draw.
    if (count < 1)
        return {};
    return count < 10 ? QString::number(count) : QStringLiteral("!");
}

QIcon CreateNoticeIcon(const QString &text)
{
    if (text.isEmpty())
        return {};
    QIcon icon;
    for (const int size : { 16, 24, 32, 48 }) {
        // The SVG is rendered anew for each size instead of scaling one picture, which keeps small
        // badges sharp.
        QSvgRenderer renderer(NoticeSvgData(text));
        QImage image(size, size, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
        // Painting must be finished before the image is converted to a pixmap.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::On);
    }
    return icon;
}

QIcon CreateTrayNoticeIcon(const QString &text)
{
    const QIcon &application = GetApplicationIcon();
    if (text.isEmpty())
        return application;
    QSvgRenderer renderer(NoticeSvgData(text));
    QIcon icon;
    // One badged picture is made for each size the application icon offers, so none has to be
    // scaled from another.
    const auto sizes = application.availableSizes(QIcon::Normal, QIcon::Off);
    for (const QSize &size : sizes) {
        QImage image = application.pixmap(size, QIcon::Normal, QIcon::On)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int w = image.width();
        const int h = image.height();
        const qreal r = image.devicePixelRatio();
        QPainter painter(&image);
        // The painter works in logical units, hence the division by the pixel ratio. A 32-pixel
        // image at ratio 1 gets the badge at 7 (7.04 cut) with side 25 (25.6 cut), so it ends at
        // 32; at ratio 2 it is 3 and 12 within 16 units.
        renderer.render(&painter,
            QRectF(int(w * 0.22 / r), int(h / r * 0.22), int(w * 0.8 / r), int(h / r * 0.8)));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::On);
    }
    return icon;
}

} // namespace ks::gui::history
