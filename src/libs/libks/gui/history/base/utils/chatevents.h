#pragma once

// The one-line texts of a group chat's or channel's service messages (chat events). The
// texts are rich text: names, titles and descriptions in them are HTML-escaped.

#include <functional>

#include <QtCore/QList>
#include <QtCore/QString>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// A person named by a chat event.
struct LIBKS_EXPORT EventPerson
{
    /// The person's chat account.
    QString id;
    QString firstName;
    QString lastName;
};

/// Finds the person of an account; without one, a person is known by the account alone.
using EventPersonLookup = std::function<EventPerson(const QString &account)>;

/// The event text in the chat wording.
LIBKS_EXPORT QString GetChatEventText(
    const ks::chat::IMessagePtr &message, const EventPersonLookup &lookup = {});
/// The event text in the channel wording.
LIBKS_EXPORT QString GetChannelEventText(
    const ks::chat::IMessagePtr &message, const EventPersonLookup &lookup = {});
/// The two name parts joined, trimmed and HTML-escaped; empty for no person.
LIBKS_EXPORT QString GetEventPersonName(const EventPerson *person);
/// The names joined by ", "; a name only gets a separator once some text precedes it.
LIBKS_EXPORT QString JoinEventPersonNames(const QList<EventPerson> &persons);

} // namespace ks::gui::history
