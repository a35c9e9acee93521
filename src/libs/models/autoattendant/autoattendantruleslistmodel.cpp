/*
 * Holds the auto-attendant rules as a list model that is edited in place. Each row has a current
 * and a saved copy: the setters change the current one, announce the touched roles and recompute
 * whether saving is enabled, and cancel() brings the saved copies back. Switching a rule on or off
 * and finishing a name edit do not wait for Apply but are sent at once. Facade signals load or
 * empty the list, and the model's own signals carry received rules and updates to its slots.
 */
#include "models/autoattendant/autoattendantruleslistmodel.h"

#include "libks/tracker/tracker.h"
#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantlanguage.h"
#include "models/autoattendant/scheduletexts.h"
#include "models/glue/facade.h"
#include <QtCore/QCoreApplication>

namespace Models {

namespace {

// This range test relies on the action values running without gaps from 0 to 4; -1 or 5 counts as
// unknown. An action added to the enumeration after ResendToNumber needs the upper bound moved.
bool rulesModelKnownAction(int action)
{
    return action >= AutoAttendantActionType::FinishCall &&
        action <= AutoAttendantActionType::ResendToNumber;
}

// The service takes no other values; the card's fields cannot type them either, but a
// value must not reach the service by another way.
constexpr int kMaxWaitTime = 100;
// Both limits are inclusive: 1 and 600 are accepted, 0 and 601 are refused.
constexpr int kMinRingTime = 1;
constexpr int kMaxRingTime = 600;

} // namespace

AutoAttendantRulesListModel::AutoAttendantRulesListModel(QObject *parent)
    : AbstractChatApiModel(parent)
    // The whole text must be an address: words around one are not a place to send mail to.
    , m_emailPattern(QStringLiteral("^[a-z0-9_.!#$%&'\"*+/=?^`{|}~-]+@[a-z0-9-]+(\\.[a-z0-9-]+)+$"),
          QRegularExpression::CaseInsensitiveOption)
    , m_language(AutoAttendantLanguage::current())
{
    // The types are registered under their names without the namespace, so that signal signatures
    // spelling them that way can be resolved for queued connections.
    qRegisterMetaType<Models::AutoAttendantRule>("AutoAttendantRule");
    qRegisterMetaType<QList<Models::AutoAttendantRule>>("QList<AutoAttendantRule>");
    qRegisterMetaType<ScheduleData>("ScheduleData");
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::initialized, this, &AutoAttendantRulesListModel::initialize);
        connect(facade, &Glue::Facade::unregistered, this, &AutoAttendantRulesListModel::emptyRows);
        connect(facade, &Glue::Facade::chatUnregistered, this,
            &AutoAttendantRulesListModel::onConnectionLost);
    }
    // With Qt's automatic connection type, a result emitted from another thread is queued and
    // reaches these slots in the model's own thread, where the rows may be changed.
    connect(this, &AutoAttendantRulesListModel::rulesReceived, this,
        &AutoAttendantRulesListModel::onRulesReceived);
    connect(this, &AutoAttendantRulesListModel::unsupportedDataReceived, this,
        &AutoAttendantRulesListModel::onUnsupportedDataReceived);
    connect(this, &AutoAttendantRulesListModel::updateItem, this,
        &AutoAttendantRulesListModel::onItemUpdated);
    connect(this, &AutoAttendantRulesListModel::nameUpdated, this,
        &AutoAttendantRulesListModel::onNameUpdated);
    // When there are no application settings nothing is connected, and the language read in the
    // initialiser list stays in use.
    AutoAttendantLanguage::follow(this, [this](const QString &language) { setLanguage(language); });
    // The page loads the rules when it opens, and the facade when the user signs in again.
    setCanFetchMore(false);
}

AutoAttendantRulesListModel::~AutoAttendantRulesListModel() = default;

int AutoAttendantRulesListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is a row, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AutoAttendantRulesListModel::data(const QModelIndex &index, int role) const
{
    // Refuses indexes of another model, stale rows beyond the end and indexes with a parent, so
    // the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AutoAttendantRule &row = m_rows.at(index.row());
    // Views see the current copy, unsaved edits included. NameEditedRole goes through the whole
    // row instead of this copy.
    const AutoAttendantRuleData &r = row.current;
    switch (role) {
    case IdentifierRole:
        return r.identifier;
    case NameRole:
        return r.name;
    case ActiveRole:
        return r.active;
    case IncomingRole:
        return r.incoming;
    case InternalRole:
        return r.internal;
    case WaitTimeRole:
        return r.waitTime;
    case MelodyIdRole:
        return r.melodyId;
    case ActionRole:
        return r.action;
    case EmailRole:
        return r.email;
    case ResendGroupIdRole:
        return r.resendGroupId;
    case ResendEmployeeIdRole:
        return r.resendEmployeeId;
    case ResendNumberRole:
        return r.resendNumber;
    case ResendNumberWaitTimeRole:
        return r.resendNumberWaitTime;
    case SendSmsRole:
        return r.sendSms;
    case SendSmsNumberRole:
        return r.sendSmsNumber;
    case SendEmailRole:
        return r.sendEmail;
    case SendEmailDataRole:
        return r.sendEmailData;
    case EmailErrorRole:
        return r.emailError;
    case WaitTimeErrorRole:
        return r.waitTimeError;
    case ResendNumberErrorRole:
        return r.resendNumberError;
    case SendSmsNumberErrorRole:
        return r.sendSmsNumberError;
    case SendEmailDataErrorRole:
        return r.sendEmailDataError;
    case EditingNameModeRole:
        return r.editingNameMode;
    case NameEditedRole:
        return row.nameEdited();
    case ScheduleRole:
        return QVariant::fromValue(r.schedule);
    case ScheduleStringRole:
        // The text is built on each read from the schedule and m_language, so a change of either
        // has to announce this role.
        return ScheduleTexts::summary(r.schedule, m_language);
    default:
        return {};
    }
}

QHash<int, QByteArray> AutoAttendantRulesListModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" }, { ActiveRole, "active" },
        { IncomingRole, "incoming" }, { InternalRole, "internal" }, { WaitTimeRole, "waitTime" },
        { MelodyIdRole, "melodyId" }, { ActionRole, "action" }, { EmailRole, "email" },
        { ResendGroupIdRole, "resendGroupId" }, { ResendEmployeeIdRole, "resendEmployeeId" },
        { ResendNumberRole, "resendNumber" }, { ResendNumberWaitTimeRole, "resendNumberWaitTime" },
        { SendSmsRole, "sendSms" }, { SendSmsNumberRole, "sendSmsNumber" },
        { SendEmailRole, "sendEmail" }, { SendEmailDataRole, "sendEmailData" },
        { EmailErrorRole, "emailError" }, { WaitTimeErrorRole, "waitTimeError" },
        { ResendNumberErrorRole, "resendNumberError" },
        { SendSmsNumberErrorRole, "sendSmsNumberError" },
        { SendEmailDataErrorRole, "sendEmailDataError" },
        { EditingNameModeRole, "editingNameMode" }, { NameEditedRole, "nameEdited" },
        { ScheduleRole, "schedule" }, { ScheduleStringRole, "scheduleString" } };
}

QString AutoAttendantRulesListModel::sortName(int ind) const
{
    if (!inRange(ind))
        return {};
    const AutoAttendantRule &row = m_rows.at(ind);
    // During a name edit the saved name is the sort key, so the key does not change with every
    // typed letter.
    return row.current.editingNameMode ? row.saved.name : row.current.name;
}

bool AutoAttendantRulesListModel::isChanged(const AutoAttendantRule &row) const
{
    // These are copies because the action may be replaced below for the comparison, which must not
    // touch the row.
    AutoAttendantRuleData current = row.current;
    AutoAttendantRuleData saved = row.saved;
    // A rule of an action this client does not know is compared by value, so that it is kept
    // as received instead of counting as changed for ever.
    if (!rulesModelKnownAction(current.action) && current.action == saved.action) {
        // With action 7 on both sides, a differing email or resend value counts as a change here;
        // otherwise both copies get a known action and the remaining fields go to sameRule(). With
        // 7 against 2 this branch is skipped, so the differing actions reach sameRule() as they
        // are.
        if (current.email != saved.email || current.resendGroupId != saved.resendGroupId ||
            current.resendEmployeeId != saved.resendEmployeeId ||
            current.resendNumber != saved.resendNumber ||
            current.resendNumberWaitTime != saved.resendNumberWaitTime)
            return true;
        current.action = saved.action = AutoAttendantActionType::FinishCall;
    }
    return !current.sameRule(saved) ||
        !ScheduleTexts::sameEntryCounts(current.schedule, saved.schedule);
}

void AutoAttendantRulesListModel::announce(int ind, const QList<int> &roles)
{
    const QModelIndex at = index(ind);
    emit dataChanged(at, at, roles);
}

// The common path of the plain setters. An equal value returns early, which stops needless signals
// and also means that `also` does not run. Otherwise `also` runs before the announcement, so
// `roles` can name the fields it resets as well.
template<typename T>
void AutoAttendantRulesListModel::setField(int ind, T AutoAttendantRuleData::*field, const T &value,
    QList<int> roles, std::function<void(AutoAttendantRuleData &)> also)
{
    if (!inRange(ind))
        return;
    AutoAttendantRuleData &record = m_rows[ind].current;
    if (record.*field == value)
        return;
    record.*field = value;
    if (also)
        also(record);
    announce(ind, roles);
    recomputeEnableSave();
}

void AutoAttendantRulesListModel::setName(const QString &name, int ind)
{
    // NameEditedRole is derived from the row's name, so it goes out together with it.
    setField(ind, &AutoAttendantRuleData::name, name, { NameRole, NameEditedRole });
}

void AutoAttendantRulesListModel::setActive(bool active, int ind)
{
    if (!inRange(ind) || m_rows.at(ind).current.active == active)
        return;
    // The requested state is not applied to the template row; the list is emptied first and
    // addRule() takes over.
    if (m_rows.at(ind).isNew()) {
        // The template stands in for an empty list: switching it stores a real rule.
        reset();
        addRule();
        return;
    }
    m_rows[ind].current.active = active;
    announce(ind, { ActiveRole });
    // A switch takes effect at once and alone: other edits still wait for Apply.
    AutoAttendantRuleData sent = m_rows.at(ind).saved;
    // The message starts from the saved copy, not the current one. If the wait time was edited
    // from 10 to 20 and not applied, the service gets 10 with the new switch state, while the row
    // keeps showing 20.
    sent.active = active;
    const int id = sent.identifier;
    // The pending entry is stored before sending, so it is in place however soon the answer comes.
    m_pending.insert(id, { sent, true });
    sendUpdate(sent);
    ks::tracker::SendEvent(QStringLiteral("Autosc"),
        active ? QStringLiteral("Enable") : QStringLiteral("Disable"), QString());
}

void AutoAttendantRulesListModel::setIncoming(bool incoming, int ind)
{
    setField(ind, &AutoAttendantRuleData::incoming, incoming, { IncomingRole });
}

void AutoAttendantRulesListModel::setInternal(bool internal, int ind)
{
    setField(ind, &AutoAttendantRuleData::internal, internal, { InternalRole });
}

void AutoAttendantRulesListModel::setWaitTime(const QString &waitTime, int ind)
{
    if (!inRange(ind))
        return;
    AutoAttendantRuleData &record = m_rows[ind].current;
    bool ok = false;
    const int seconds = waitTime.toInt(&ok, 10);
    // Bad text such as "", "abc" or "101" raises the error flag and leaves the last good number in
    // the record; 0 and 100 are both accepted.
    if (waitTime.isEmpty() || !ok || seconds < 0 || seconds > kMaxWaitTime) {
        record.waitTimeError = true;
        announce(ind, { WaitTimeErrorRole });
        return;
    }
    record.waitTimeError = false;
    // The flag has to be announced even when the number is the same: with 10 stored, typing "101"
    // and then "10" again changes nothing but the error.
    if (seconds == record.waitTime) {
        announce(ind, { WaitTimeErrorRole });
        return;
    }
    record.waitTime = seconds;
    announce(ind, { WaitTimeRole, WaitTimeErrorRole });
    recomputeEnableSave();
}

void AutoAttendantRulesListModel::setMelodyId(int melodyId, int ind)
{
    // Every "no melody" value is the one the rules keep.
    const int id = melodyId < 0 ? -1 : melodyId;
    // This must come before setField, which overwrites the old melody needed for the comparison.
    // Choosing the same melody again lets the playback go on.
    if (inRange(ind) && m_rows.at(ind).current.melodyId != id && m_isPlaying) {
        setPlaying(false);
        stopPlayer();
    }
    setField(ind, &AutoAttendantRuleData::melodyId, id, { MelodyIdRole });
}

void AutoAttendantRulesListModel::setAction(int action, int ind)
{
    setField(ind, &AutoAttendantRuleData::action, action, { ActionRole });
}

void AutoAttendantRulesListModel::setEmail(const QString &email, int ind)
{
    // New text drops the old error, and both roles go out in one signal. Setting the same text
    // again returns early in setField and leaves the error standing.
    setField(ind, &AutoAttendantRuleData::email, email, { EmailRole, EmailErrorRole },
        [](AutoAttendantRuleData &r) { r.emailError = EmailErrorType::NoneError; });
}

void AutoAttendantRulesListModel::setResendGroupId(int groupId, int ind)
{
    setField(ind, &AutoAttendantRuleData::resendGroupId, groupId, { ResendGroupIdRole });
}

void AutoAttendantRulesListModel::setResendEmployeeId(const QString &employeeId, int ind)
{
    setField(ind, &AutoAttendantRuleData::resendEmployeeId, employeeId, { ResendEmployeeIdRole });
}

void AutoAttendantRulesListModel::setResendNumber(const QString &number, int ind)
{
    setField(ind, &AutoAttendantRuleData::resendNumber, number,
        { ResendNumberRole, ResendNumberErrorRole },
        [](AutoAttendantRuleData &r) { r.resendNumberError = false; });
}

void AutoAttendantRulesListModel::setResendNumberWaitTime(const QString &numberWaitTime, int ind)
{
    // Empty leaves the ringing time to the service.
    if (!numberWaitTime.isEmpty()) {
        bool ok = false;
        const int seconds = numberWaitTime.toInt(&ok, 10);
        // Unlike in setWaitTime, a refused value raises no error flag: the call ends and the
        // previous text stays. An accepted value is stored as typed, not as the parsed number.
        if (!ok || seconds < kMinRingTime || seconds > kMaxRingTime)
            return;
    }
    setField(ind, &AutoAttendantRuleData::resendNumberWaitTime, numberWaitTime,
        { ResendNumberWaitTimeRole });
}

void AutoAttendantRulesListModel::setSendSms(bool sendSms, int ind)
{
    setField(ind, &AutoAttendantRuleData::sendSms, sendSms, { SendSmsRole });
}

void AutoAttendantRulesListModel::setSendSmsNumber(const QString &number, int ind)
{
    setField(ind, &AutoAttendantRuleData::sendSmsNumber, number,
        { SendSmsNumberRole, SendSmsNumberErrorRole },
        [](AutoAttendantRuleData &r) { r.sendSmsNumberError = NumberErrorType::NoneError; });
}

void AutoAttendantRulesListModel::setSendEmail(bool sendEmail, int ind)
{
    setField(ind, &AutoAttendantRuleData::sendEmail, sendEmail, { SendEmailRole });
}

void AutoAttendantRulesListModel::setSendEmailData(const QString &email, int ind)
{
    setField(ind, &AutoAttendantRuleData::sendEmailData, email,
        { SendEmailDataRole, SendEmailDataErrorRole },
        [](AutoAttendantRuleData &r) { r.sendEmailDataError = EmailErrorType::NoneError; });
}

void AutoAttendantRulesListModel::setScheduleData(const QVariant &data, int ind)
{
    if (!inRange(ind))
        return;
    // A variant of another type, an empty one included, is taken as a default schedule, so it
    // replaces the row's schedule instead of being ignored.
    const ScheduleData schedule = data.metaType() == QMetaType::fromType<ScheduleData>()
        ? data.value<ScheduleData>()
        : ScheduleData();
    const ScheduleData &current = m_rows.at(ind).current.schedule;
    // Equality alone is not enough to skip the update; the entry counts must match too, the same
    // test that isChanged() uses.
    if (current == schedule && ScheduleTexts::sameEntryCounts(current, schedule))
        return;
    m_rows[ind].current.schedule = schedule;
    // The summary text is derived from the schedule, so both roles are announced.
    announce(ind, { ScheduleRole, ScheduleStringRole });
    recomputeEnableSave();
}

void AutoAttendantRulesListModel::startEditingName(int ind)
{
    if (!inRange(ind))
        return;
    m_rows[ind].current.editingNameMode = true;
    announce(ind, { EditingNameModeRole });
}

void AutoAttendantRulesListModel::cancelEditingName(int ind)
{
    if (!inRange(ind))
        return;
    m_rows[ind].cancelEditingName();
    announce(ind, { NameRole, EditingNameModeRole });
    // The name under edit takes part in the change check, so dropping the edit can change whether
    // saving is enabled.
    recomputeEnableSave();
}

void AutoAttendantRulesListModel::finishEditingName(int ind)
{
    // Requiring the edit mode makes a repeated call harmless: the first one turns the mode off, so
    // the name is not sent twice.
    if (!inRange(ind) || !m_rows.at(ind).current.editingNameMode)
        return;
    m_rows[ind].current.editingNameMode = false;
    announce(ind, { EditingNameModeRole });
    // The name goes out on its own by the rule's identifier; other edits of the row are not part
    // of this call.
    saveName(m_rows.at(ind).current.identifier, m_rows.at(ind).current.name);
}

void AutoAttendantRulesListModel::cancel()
{
    // The flag is lowered before the player is stopped, so if the player reports its stop through
    // onPlayerStopped(), isPlayingChanged is not emitted again.
    setPlaying(false);
    stopPlayer();
    for (AutoAttendantRule &row : m_rows)
        row.revert();
    // An empty list has no first or last index to announce. The empty role list tells views that
    // all roles may have changed.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {});
    setEnableSave(false);
}

void AutoAttendantRulesListModel::clear()
{
    // Empties the container without any model signal, so the caller has to put the reset
    // notifications around it.
    m_rows.clear();
}

void AutoAttendantRulesListModel::emptyRows()
{
    reset();
}

void AutoAttendantRulesListModel::recomputeEnableSave()
{
    bool enable = false;
    for (const AutoAttendantRule &row : std::as_const(m_rows)) {
        if (isChanged(row)) {
            // A change enables saving when its row has a name; the scan ends at the first changed
            // row.
            enable = row.hasName();
            break;
        }
    }
    setEnableSave(enable);
}

int AutoAttendantRulesListModel::nextRuleNumber(const QStringList &names)
{
    int maximum = 0;
    for (const QString &name : names) {
        // Takes the number after the last space, or the whole name when there is no space (-1 + 1
        // = 0). "Rule 2", "Rule 7" and "Night" give 8, since "Night" does not parse. Gaps are not
        // filled, and an empty list gives 1.
        const int space = int(name.lastIndexOf(QLatin1Char(' ')));
        bool ok = false;
        const int number = name.mid(space + 1).trimmed().toInt(&ok, 10);
        if (ok)
            maximum = std::max(maximum, number);
    }
    return maximum + 1;
}

void AutoAttendantRulesListModel::onPlayerStopped()
{
    setPlaying(false);
}

void AutoAttendantRulesListModel::setLanguage(const QString &language)
{
    m_language = language;
    // Only the schedule summary depends on the language. Announcing that role instead of resetting
    // the model keeps unsaved edits and the view's position.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), { ScheduleStringRole });
}

void AutoAttendantRulesListModel::stopPlayer()
{
    // The stop callback may be unset, and then there is nothing to call.
    if (m_player.stop)
        m_player.stop();
}

int AutoAttendantRulesListModel::rowOf(int id) const
{
    // Searches by the current copy's identifier and returns the first match. Callers must handle
    // -1, which also covers a rule that has left the list.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).current.identifier == id)
            return i;
    }
    return -1;
}

// Generates setters that emit their signal on a real change only, so they can be called after
// every edit. The member is written before the signal, so slots read the new value.
#define KS_RULES_FLAG_SETTER(setter, member, signal)                                               \
    void AutoAttendantRulesListModel::setter(bool value)                                           \
    {                                                                                              \
        if (member == value)                                                                       \
            return;                                                                                \
        member = value;                                                                            \
        emit signal();                                                                             \
    }

KS_RULES_FLAG_SETTER(setEnableSave, m_enableSave, enableSaveChanged)
KS_RULES_FLAG_SETTER(setPlaying, m_isPlaying, isPlayingChanged)
KS_RULES_FLAG_SETTER(setLoading, m_isLoading, isLoadingChanged)
KS_RULES_FLAG_SETTER(setSupportedData, m_supportedData, supportedDataChanged)
KS_RULES_FLAG_SETTER(
    setTemplateRuleDisplayed, m_templateRuleDisplayed, templateRuleDisplayedChanged)
KS_RULES_FLAG_SETTER(setConnectionLost, m_connectionLost, connectionLostChanged)

#undef KS_RULES_FLAG_SETTER

} // namespace Models
