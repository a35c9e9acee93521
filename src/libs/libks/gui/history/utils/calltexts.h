#pragma once

// Texts of a call-history entry, and the unread badge and its icons.

#include <QtCore/QString>
#include <QtGui/QIcon>

#include "kschat/types.h"
#include "libks/call/callmessages.h"
#include "libks/libks_export.h"

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::gui::history {

/// Caption of a call-kind flag (1 cancelled, 2 missed, 4 incoming, 8 outgoing, 16 active).
LIBKS_EXPORT QString GetCallKindText(int kind);
LIBKS_EXPORT QString GetCallDirectionText(bool outgoing, bool missed);
LIBKS_EXPORT QString GetCallAnsweredElsewhereText(bool onOtherDevice, bool byOtherUser);
/// The second line of an ordinary call that shows no number.
LIBKS_EXPORT QString GetCallStateText(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
/// "Продолжается", the length, or missed/cancelled.
LIBKS_EXPORT QString GetConferenceResultText(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
/// The titles of the conference's known parties, sorted case-sensitively.
LIBKS_EXPORT QString GetConferenceCaption(const ks::chat::IMessagePtr &message,
    ks::addressbook::AddressBookManager *manager, const CallContext &context = {});
LIBKS_EXPORT QString GetVcsTitle(const ks::chat::IMessagePtr &message);
/// The meeting's start, "dd.MM.yyyy в hh:mm", in the interface's time zone.
LIBKS_EXPORT QString GetVcsStartText(const ks::chat::IMessagePtr &message);
/// "Вы участвуете", "Вы приглашены", "Пропущенный", "Идёт сейчас" or "Завершена".
LIBKS_EXPORT QString GetVcsStateText(
    const ks::chat::IMessagePtr &message, const QString &ownUserId);

LIBKS_EXPORT const QIcon &GetApplicationIcon();
/// Empty below 1, the count up to 9, "!" from 10.
LIBKS_EXPORT QString GetBadgeText(int count);
/// The badge disc with the text at 16, 24, 32 and 48 pixels; null for an empty text.
LIBKS_EXPORT QIcon CreateNoticeIcon(const QString &text);
/// The application icon with the badge disc over its lower right.
LIBKS_EXPORT QIcon CreateTrayNoticeIcon(const QString &text);

} // namespace ks::gui::history
