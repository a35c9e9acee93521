/*
 * Turns a service message into one line of rich text, chosen by the event's kind and worded for a
 * chat or a channel. Both public entry points go through EventText, which reads the payload,
 * resolves the actor and the targets to people through the caller's lookup, and fills a translated
 * template. An empty result means there is no line for the event: the message has no event
 * payload, the kind is not handled, or the kind has no text in that wording.
 */
#include "libks/gui/history/base/utils/chatevents.h"

#include "kschat/payloads.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/call/callmessages.h"

#include <QtCore/QCoreApplication>
#include <optional>

namespace ks::gui::history {

namespace {

// The fixed context has to match the one the strings are filed under in the translation catalogue;
// when no translation is found, Qt returns the source text itself.
QString ChatEventsTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Without a lookup the account doubles as the first name, so the line shows the account instead of
// a gap.
EventPerson PersonOf(const QString &account, const EventPersonLookup &lookup)
{
    if (lookup)
        return lookup(account);
    return EventPerson { account, account, QString() };
}

QString EventText(
    const ks::chat::IMessagePtr &message, bool channel, const EventPersonLookup &lookup)
{
    const auto payload = GetChatEventPayload(message);
    if (!payload)
        return {};
    // An event without an actor account leaves the actor unset: the name becomes empty, and kind 5
    // cannot be taken for a member leaving.
    std::optional<EventPerson> actor;
    if (!payload->GetActorAccount().isEmpty())
        actor = PersonOf(payload->GetActorAccount(), lookup);
    const QString actorName = GetEventPersonName(actor ? &*actor : nullptr);
    // A lambda, so that the targets are looked up only for the kinds that print them.
    const auto membersText = [&payload, &lookup]() {
        QList<EventPerson> members;
        const QStringList accounts = payload->GetTargetAccounts();
        for (const QString &account : accounts)
            members.append(PersonOf(account, lookup));
        return JoinEventPersonNames(members);
    };
    // Kinds 2 and 9 carry the new title or description as the event's value; kind 6 the
    // inquiry's source code; kind 12 whether new members see the recent history.
    const QString value = payload->GetValue();
    switch (payload->GetEventKind()) {
    case 1:
        return (channel ? ChatEventsTr("Участник %1 создал канал")
                        : ChatEventsTr("Участник %1 создал чат"))
            .arg(actorName);
    case 2:
        // The two-argument arg() fills both places in one pass, so a "%2" inside a name or title
        // stays plain text; chained calls would substitute into it.
        return (channel ? ChatEventsTr("Участник %1 изменил название канала на \"%2\"")
                        : ChatEventsTr("Участник %1 изменил название на «%2»"))
            .arg(actorName, value.toHtmlEscaped());
    case 3:
        return (channel ? ChatEventsTr("Участник %1 обновил аватар канала")
                        : ChatEventsTr("Участник %1 обновил аватар чата"))
            .arg(actorName);
    case 4:
        // Here %1 is the list of people added and %2 the person who added them, the reverse of the
        // kinds that start with the actor.
        return (channel ? ChatEventsTr("Участник %1 подписан на канал (%2)")
                        : ChatEventsTr("Участник %1 приглашен в чат (%2)"))
            .arg(membersText(), actorName);
    case 5: {
        const QStringList targets = payload->GetTargetAccounts();
        // A single target who resolves to the actor has left on their own; otherwise the actor
        // removed the targets. With actor A, targets [A] say that A left, while [B] or [A, B] list
        // the targets with A in brackets. The ids are compared after the lookup, so two accounts
        // that it maps to one id count as the same person.
        if (targets.size() == 1 && actor && PersonOf(targets.first(), lookup).id == actor->id)
            return (channel ? ChatEventsTr("Участник %1 отписался от канала")
                            : ChatEventsTr("Участник %1 покинул чат"))
                .arg(actorName);
        return (channel ? ChatEventsTr("Участник %1 отписан от канала (%2)")
                        : ChatEventsTr("Участник %1 удален из чата (%2)"))
            .arg(membersText(), actorName);
    }
    case 6: {
        const QString caption = ks::addressbook::GetContactSourceCaption(value);
        if (channel || caption.isEmpty())
            return {};
        return ChatEventsTr("Обращение через %1").arg(caption);
    }
    case 7:
        return channel ? QString()
                       : ChatEventsTr("Участник %1 присоединился к чату").arg(actorName);
    case 8:
        return channel ? QString() : ChatEventsTr("Участник %1 покинул чат").arg(actorName);
    case 9:
        if (value.isEmpty())
            return (channel ? ChatEventsTr("Участник %1 удалил описание канала")
                            : ChatEventsTr("Участник %1 удалил описание"))
                .arg(actorName);
        return (channel ? ChatEventsTr("Участник %1 изменил описание канала на \"%2\"")
                        : ChatEventsTr("Участник %1 изменил описание на «%2»"))
            .arg(actorName, value.toHtmlEscaped());
    case 10:
        return (channel ? ChatEventsTr("Участник %1 изменил ссылку для подключения к каналу")
                        : ChatEventsTr("Участник %1 изменил ссылку для подключения к чату"))
            .arg(actorName);
    case 11:
        return (channel ? ChatEventsTr("Участник %1 присоединился к каналу по ссылке")
                        : ChatEventsTr("Участник %1 присоединился к чату по ссылке"))
            .arg(actorName);
    case 12: {
        if (channel)
            return {};
        // Only the exact strings "1" and "true" mean visible; other values, an empty one included,
        // give the opposite text.
        const bool visible = value == QLatin1String("1") || value == QLatin1String("true");
        return (visible ? ChatEventsTr("Участник %1 изменил видимость сообщений, теперь новым "
                                       "участникам чата видны последние 200 сообщений.")
                        : ChatEventsTr("Участник %1 изменил видимость сообщений, теперь новым "
                                       "участникам чата не видны последние сообщения."))
            .arg(actorName);
    }
    case 13:
        return ChatEventsTr("Участник %1 закрепил сообщение").arg(actorName);
    case 14:
        return ChatEventsTr("Участник %1 изменил ссылку\u00a0на\u00a0видеовстречу").arg(actorName);
    case 16:
        return (channel ? ChatEventsTr("Участник %1 присоединился к каналу")
                        : ChatEventsTr("Участник %1 вступил в чат"))
            .arg(actorName);
    default:
        return {};
    }
}

} // namespace

QString GetChatEventText(const ks::chat::IMessagePtr &message, const EventPersonLookup &lookup)
{
    return EventText(message, false, lookup);
}

QString GetChannelEventText(const ks::chat::IMessagePtr &message, const EventPersonLookup &lookup)
{
    return EventText(message, true, lookup);
}

QString GetEventPersonName(const EventPerson *person)
{
    if (!person)
        return {};
    // Trimming after the join removes the joining space when a part is missing: "Ann" and "" give
    // "Ann".
    return (person->firstName + QLatin1Char(' ') + person->lastName).trimmed().toHtmlEscaped();
}

QString JoinEventPersonNames(const QList<EventPerson> &persons)
{
    QString text;
    for (const auto &person : persons) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += GetEventPersonName(&person);
    }
    return text;
}

} // namespace ks::gui::history
