#pragma once

#include <functional>
#include <variant>

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace ks::gui::notify {

/// The kind of a notice (not the numbering of Utils::NotificationType).
enum NoticeType : int { Info = 0, Error = 1, Message = 2 };

/// Opens a chat message.
struct OpenMessageNotificationAction
{
    QString conversationAccount;
    QString messageSid;
    QString messageLocalId;
};

/// Opens a support ticket.
struct OpenBpmTicketNotificationAction
{
    QString ticketId;
    QString ticketNumber;
};

/// What a click on a notice does; monostate for nothing.
using NotificationAction =
    std::variant<std::monostate, OpenMessageNotificationAction, OpenBpmTicketNotificationAction>;

/// 0 no action, 1 open message, 2 open ticket.
int ActionTypeOf(const NotificationAction &action);
/// 1 "open_message", 2 "open_bpm_ticket", else empty.
QString ActionTypeName(int type);
/// The reverse of ActionTypeName (exact match); 0 for anything else.
int ActionTypeFromName(const QString &name);

/// A notice as the notice manager hands it to a presenter.
struct NotificationData
{
    int id = 0;
    int type = Info;
    QString title;
    /// Sender inside a group conversation; the desktop presenter shows it as a line.
    QString author;
    /// As the pop-up shows it (a group message already starts with the author).
    QString text;
    /// The text without the author prefix; preferred by the desktop presenter.
    QString bodyText;
    /// The conversation's grouping key, for the desktop presenter.
    QString group;
    QImage image;
    NotificationAction action;
    std::function<void()> onClicked;
};

} // namespace ks::gui::notify

Q_DECLARE_METATYPE(ks::gui::notify::NotificationAction)
