/*
 * Turns the JSON of auto-attendant rules into records and back. The outer serializers unwrap the
 * "rules" array or the "rule" object and leave each rule to AutoAttendantRulesDataSerializer,
 * which passes the nested parts to the helpers in the unnamed namespace. The helpers come in
 * pairs: what readAction, readNotifications and readSchedule take in, writeActions,
 * writeNotifications and writeSchedule give back under the same keys, so a key added on one side
 * needs its match on the other. The only state is m_object, which fromJson fills before read runs.
 */
#include "webapi/apiserializers/autoattendantserializers.h"

#include <QtCore/QDate>

#include "webapi/apiserializers/jsonrules.h"

namespace ChatApi {

namespace {

// Used only to check the dates of a schedule before they are written; the record itself keeps them
// as strings.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
// The one item type whose "date" is written; for other types writeSchedule leaves that key out.
constexpr int SpecificDate = 11;

/// Wire strings of the action types, indexed by type.
const QStringList &actionNames()
{
    // The order matters: readAction takes the position in this list as the action type and
    // compares it with the enumerators of AutoAttendantRule, and writeActions uses the type as the
    // index. "voice_mail" gives 1, and 1 gives "voice_mail" again, so a name may not be moved
    // without the same change to the enumerators.
    static const QStringList names = { QStringLiteral("end_call"), QStringLiteral("voice_mail"),
        QStringLiteral("redirect_group"), QStringLiteral("redirect_member"),
        QStringLiteral("redirect_ext_number") };
    return names;
}

const QString SmsNotification = QStringLiteral("send_sms_ext_number");
const QString EmailNotification = QStringLiteral("send_email");

void readAction(const QJsonObject &object, AutoAttendantRule &rule)
{
    const QJsonArray actions = object.value(QLatin1String("actions")).toArray();
    // An absent key, a value that is not an array and an empty array all end here, since toArray
    // gives an empty array for each.
    if (actions.isEmpty()) {
        rule.setActionType(AutoAttendantRule::FinishCall);
        rule.setVoiceMail(QString());
        rule.setRedirectGroup(-1);
        return;
    }
    // Only the first action counts; later elements are ignored.
    const QJsonObject action = actions.at(0).toObject();
    // A name that is not in the list gives -1, for which writeActions writes no action.
    const int type = int(actionNames().indexOf(json::string(action, QStringLiteral("action"))));
    const QString param = json::string(action, QStringLiteral("param"));
    rule.setActionType(type);
    // Which field "param" belongs to depends on the type, so one field takes it and the others are
    // cleared. With {"action":"redirect_group","param":"42"} the group becomes 42 and the voice
    // mail, member and number become empty. Text that is not a number gives group 0.
    rule.setVoiceMail(type == AutoAttendantRule::AcceptVoiceMail ? param : QString());
    rule.setRedirectGroup(type == AutoAttendantRule::ResendToGroup ? param.toInt() : -1);
    rule.setRedirectMember(type == AutoAttendantRule::ResendToEmployee ? param : QString());
    rule.setRedirectExtNumber(type == AutoAttendantRule::ResendToNumber ? param : QString());
    // The key is looked for, rather than its value tested, so that a "wait_time" of 0 stays 0 and
    // only a missing one becomes -1.
    const bool waits =
        type == AutoAttendantRule::ResendToNumber && action.contains(QLatin1String("wait_time"));
    rule.setExtNumberWaitTime(waits ? json::integer(action, QStringLiteral("wait_time")) : -1);
}

void readNotifications(const QJsonObject &object, AutoAttendantRule &rule)
{
    // Both kinds start switched off, so one that is missing from the array reads as off. If a kind
    // occurs twice, the later "param" wins; an entry with another action is ignored and so is not
    // written back.
    rule.setSendSms(false);
    rule.setSmsNumber(QString());
    rule.setSendEmail(false);
    rule.setEmail(QString());
    for (const QJsonValue &element : object.value(QLatin1String("notifications")).toArray()) {
        const QJsonObject notification = element.toObject();
        const QString action = json::string(notification, QStringLiteral("action"));
        if (action == SmsNotification) {
            rule.setSendSms(true);
            rule.setSmsNumber(json::string(notification, QStringLiteral("param")));
        } else if (action == EmailNotification) {
            rule.setSendEmail(true);
            rule.setEmail(json::string(notification, QStringLiteral("param")));
        }
    }
}

RuleSchedule readSchedule(const QJsonObject &object)
{
    RuleSchedule schedule;
    if (object.contains(QLatin1String("schedule_id")))
        schedule.id = json::nullableInteger(object.value(QLatin1String("schedule_id"))).value_or(0);
    schedule.from = json::string(object, QStringLiteral("from"));
    schedule.until = json::string(object, QStringLiteral("until"));
    for (const QJsonValue &element : object.value(QLatin1String("items")).toArray()) {
        const QJsonObject item = element.toObject();
        // The service sends the type as a string of digits and takes it back as a number.
        const QJsonValue type = item.value(QLatin1String("type"));
        // Both forms end as an int: "11" goes through toString and toInt, 11 through the JSON
        // number, and text that is not a number gives 0. The initialiser is positional and has to
        // follow the field order of ScheduleItem.
        schedule.items.append({ type.isDouble() ? type.toInt(0) : type.toString().toInt(),
            json::string(item, QStringLiteral("date")), json::string(item, QStringLiteral("from")),
            json::string(item, QStringLiteral("until")) });
    }
    return schedule;
}

QJsonObject writeSchedule(const RuleSchedule &schedule)
{
    QJsonObject object;
    // An id of 0, which readSchedule also gives for null, means there is none to send.
    if (schedule.id > 0)
        object.insert(QLatin1String("schedule_id"), schedule.id);
    // The period is sent only when both ends are real dates. One empty or impossible date, such as
    // 31.02.2024, drops both keys, so half a period never goes out.
    if (QDate::fromString(schedule.from, DateFormat).isValid() &&
        QDate::fromString(schedule.until, DateFormat).isValid()) {
        object.insert(QLatin1String("from"), schedule.from);
        object.insert(QLatin1String("until"), schedule.until);
    }
    QJsonArray items;
    for (const ScheduleItem &item : schedule.items) {
        QJsonObject entry { { QLatin1String("type"), item.scheduleType },
            { QLatin1String("from"), item.startTime }, { QLatin1String("until"), item.endTime } };
        if (item.scheduleType == SpecificDate)
            entry.insert(QLatin1String("date"), item.date);
        items.append(entry);
    }
    // With no id, period or items the result is {}, which the rule reader treats like an absent
    // schedule.
    if (!items.isEmpty())
        object.insert(QLatin1String("items"), items);
    return object;
}

QJsonArray writeActions(const AutoAttendantRule &rule)
{
    const int type = rule.actionType();
    // This check has to come before at(), which needs a valid index; -1 from an unknown name stops
    // here.
    if (type < 0 || type >= actionNames().size())
        return QJsonArray();
    // Stays empty for a type without a parameter; the "param" key is written all the same.
    QString param;
    switch (type) {
    case AutoAttendantRule::AcceptVoiceMail:
        param = rule.voiceMail();
        break;
    case AutoAttendantRule::ResendToGroup:
        // The group is a number in the record but a string on the wire; readAction undoes this
        // with toInt.
        param = QString::number(rule.redirectGroup());
        break;
    case AutoAttendantRule::ResendToEmployee:
        param = rule.redirectMember();
        break;
    case AutoAttendantRule::ResendToNumber:
        param = rule.redirectExtNumber();
        break;
    default:
        break;
    }
    QJsonObject action {
        { QLatin1String("action"), actionNames().at(type) },
        { QLatin1String("param"), param },
    };
    if (type == AutoAttendantRule::ResendToNumber && rule.hasExtNumberWaitTime())
        action.insert(QLatin1String("wait_time"), rule.extNumberWaitTime());
    return QJsonArray { action };
}

QJsonArray writeNotifications(const AutoAttendantRule &rule)
{
    // At most one entry per kind, SMS first. With both off the array is empty, which reads back as
    // both off.
    QJsonArray notifications;
    if (rule.isSendSms())
        notifications.append(QJsonObject { { QLatin1String("action"), SmsNotification },
            { QLatin1String("param"), rule.smsNumber() } });
    if (rule.isSendEmail())
        notifications.append(QJsonObject { { QLatin1String("action"), EmailNotification },
            { QLatin1String("param"), rule.email() } });
    return notifications;
}

} // namespace

AutoAttendantRule AutoAttendantRulesDataSerializer::read()
{
    AutoAttendantRule rule;
    // A rule the writer sent without "rule_id" is one the service has not stored yet.
    rule.setId(m_object.contains(QLatin1String("rule_id"))
            ? json::integer(m_object, QStringLiteral("rule_id"))
            : -1);
    rule.setName(json::string(m_object, QStringLiteral("name")));
    rule.setActive(json::boolean(m_object, QStringLiteral("active")));
    const QJsonArray direction = m_object.value(QLatin1String("direction")).toArray();
    // The directions are independent flags: ["incoming","internal"] sets both, and a missing array
    // sets neither.
    rule.setIncoming(direction.contains(QLatin1String("incoming")));
    rule.setInternal(direction.contains(QLatin1String("internal")));
    rule.setWaitTime(json::integer(m_object, QStringLiteral("wait_time")));
    // Every negative identifier, null and absence mean "no melody"; they read as one value so
    // that a rule written and read back is the same rule.
    rule.setMelodyId(qMax(-1, json::integer(m_object, QStringLiteral("melody_id"), -1)));
    readAction(m_object, rule);
    readNotifications(m_object, rule);
    const QJsonObject schedule = m_object.value(QLatin1String("schedule")).toObject();
    // An absent, null or empty "schedule" leaves the new rule with the schedule it was constructed
    // with.
    if (!schedule.isEmpty())
        rule.setSchedule(readSchedule(schedule));
    return rule;
}

QJsonObject AutoAttendantRulesDataSerializer::toJson(const AutoAttendantRule &rule)
{
    // "No melody" goes out as an explicit null, not as a missing key. "notifications", "schedule"
    // and "direction" are present even when empty, while "rule_id" and "actions" are added below
    // only when there is something to send.
    QJsonObject object {
        { QLatin1String("name"), rule.name() },
        { QLatin1String("active"), rule.isActive() },
        { QLatin1String("wait_time"), rule.waitTime() },
        { QLatin1String("melody_id"),
            rule.hasMelody() ? QJsonValue(rule.melodyId()) : QJsonValue(QJsonValue::Null) },
        { QLatin1String("notifications"), writeNotifications(rule) },
        { QLatin1String("schedule"), writeSchedule(rule.schedule()) },
    };
    if (rule.hasId())
        object.insert(QLatin1String("rule_id"), rule.id());
    QJsonArray direction;
    if (rule.isIncoming())
        direction.append(QLatin1String("incoming"));
    if (rule.isInternal())
        direction.append(QLatin1String("internal"));
    object.insert(QLatin1String("direction"), direction);
    const QJsonArray actions = writeActions(rule);
    if (!actions.isEmpty())
        object.insert(QLatin1String("actions"), actions);
    return object;
}

AutoAttendantRules AutoAttendantRulesSerializer::read()
{
    AutoAttendantRulesDataSerializer element;
    AutoAttendantRules rules;
    // One element serializer serves the whole array, because each fromJson replaces its m_object.
    rules.setRules(readArray(QStringLiteral("rules"), element));
    return rules;
}

QJsonObject AutoAttendantRulesSerializer::toJson(const AutoAttendantRules &rules)
{
    AutoAttendantRulesDataSerializer element;
    return { { QLatin1String("rules"), writeArray(rules.rules(), element) } };
}

AutoAttendantSingleRule AutoAttendantSingleRuleSerializer::read()
{
    AutoAttendantRulesDataSerializer element;
    // If "rule" is missing, fromJson gets an undefined value and the rule is read from the empty
    // object, so the result holds defaults and no error is reported.
    return AutoAttendantSingleRule(element.fromJson(m_object.value(QLatin1String("rule"))));
}

QJsonObject AutoAttendantSingleRuleSerializer::toJson(const AutoAttendantSingleRule &rule)
{
    AutoAttendantRulesDataSerializer element;
    return { { QLatin1String("rule"), element.toJson(rule) } };
}

} // namespace ChatApi
