// The rules model's traffic with the service: loading, adding, deleting, saving, renaming and
// playing a rule's melody.
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include "libks/tracker/tracker.h"
#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantruleslistmodel.h"
#include "models/glue/facade.h"
#include "webapi/apiclient/api.h"
#include "webapi/apitransfer/downloader.h"

namespace Models {

namespace {

// The title is both the translation key and the text shown when no translation exists, so changing
// a literal at a call detaches it from its translation.
void rulesRequestsNotice(const char *title)
{
    Glue::Facade::showErrorNotice(
        QCoreApplication::translate("AutoAttendantRulesListModel", title), QString());
}

bool rulesRequestsUnsupported(int statusCode)
{
    return statusCode == AutoAttendantRulesListModel::kUnsupportedDataCode;
}

// Accepts the code as a number or as a string: 2008 and "2008" both give 2008. A body that is not
// a JSON object, or has no such field, gives 0, which does not count as unsupported data.
int rulesRequestsStatusCode(const QByteArray &body)
{
    const QJsonValue code =
        QJsonDocument::fromJson(body).object().value(QStringLiteral("statusCode"));
    return code.isString() ? code.toString().toInt() : code.toInt(0);
}

// Matches 3 to 16 digits beginning with 79 or 89: "791" passes, while "79" is too short and a
// leading plus sign fails. The static object is compiled once and shared by later calls.
const QRegularExpression &rulesRequestsSmsPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(79|89)[\\d]{1,14}$"));
    return pattern;
}

} // namespace

void AutoAttendantRulesListModel::refresh()
{
    initialize();
}

void AutoAttendantRulesListModel::initialize()
{
    // The rows are emptied before the API check, so a refresh without an API leaves no old rules
    // on display.
    emptyRows();
    ChatApi::Api *web = api();
    if (!web)
        return;
    setBusy(true);
    // Only the newest load speaks: an earlier one answering (or finishing) after a reload
    // would end the reload's busy state or put back the rules it replaced.
    const quint64 load = ++m_loadSerial;
    QPointer<AutoAttendantRulesListModel> self(this);
    // `self` is tested first because the model may be destroyed before the reply arrives; the
    // serial is read only from a living model.
    const auto current = [self, load] { return self && self->m_loadSerial == load; };
    web->getAutoAttendantRules()
        .then([self, current](const ChatApi::Payload<ChatApi::AutoAttendantRules> &reply) {
            if (!current())
                return;
            QList<AutoAttendantRule> rows;
            for (const ChatApi::AutoAttendantRule &rule : reply.data.rules())
                rows.append(AutoAttendantRule(rule));
            emit self->rulesReceived(rows);
        })
        // The service's "unsupported data" comes as a refusal, in a 200 or an HTTP error.
        .fail([self, current](const QByteArray &body) {
            // Other failures emit nothing here; for them only the busy state ends, in the last
            // handler.
            if (current() && rulesRequestsUnsupported(rulesRequestsStatusCode(body)))
                emit self->unsupportedDataReceived();
        })
        .finally([self, current] {
            if (current())
                self->setBusy(false);
        });
}

void AutoAttendantRulesListModel::onRulesReceived(const QList<Models::AutoAttendantRule> &rules)
{
    beginResetModel();
    m_rows = rules;
    // An empty answer still yields one row, a local template the user can fill in. It is added
    // inside the reset, so views see the finished list at once.
    if (m_rows.isEmpty())
        m_rows.append(AutoAttendantRule::createNew());
    endResetModel();
    setBusy(false);
    // Tests the received list, not `m_rows`, which holds at least one row by now.
    setTemplateRuleDisplayed(rules.isEmpty());
    setConnectionLost(false);
    setSupportedData(true);
    recomputeEnableSave();
}

void AutoAttendantRulesListModel::onConnectionLost()
{
    emptyRows();
    setConnectionLost(true);
}

// Only the flag changes here; the next successful load sets it back to true.
void AutoAttendantRulesListModel::onUnsupportedDataReceived()
{
    setSupportedData(false);
}

void AutoAttendantRulesListModel::addRule()
{
    QStringList names;
    // The template is not a stored rule, so its name is left out of the numbering.
    if (!m_templateRuleDisplayed) {
        for (const AutoAttendantRule &row : std::as_const(m_rows))
            names << row.current.name;
    }
    AutoAttendantRuleData record;
    record.name = QCoreApplication::translate("AutoAttendantRulesListModel", "Правило") +
        QLatin1Char(' ') + QString::number(nextRuleNumber(names));
    addRecord(record);
}

void AutoAttendantRulesListModel::addRecord(const AutoAttendantRuleData &record)
{
    ChatApi::Api *web = api();
    if (!web)
        return;
    AutoAttendantRuleData sent = record;
    // The identifier is replaced in a copy, leaving the caller's record as it was. The rule gets
    // its row from the service's reply, not from this record.
    sent.identifier = -1;
    setBusy(true);
    QPointer<AutoAttendantRulesListModel> self(this);
    web->addAutoAttendantRule(sent.toApi())
        .then([self](const ChatApi::Payload<ChatApi::AutoAttendantSingleRule> &reply) {
            if (self)
                self->onRuleAdded(AutoAttendantRule(reply.data));
        })
        .fail([] { rulesRequestsNotice("Не получилось добавить правило"); })
        .finally([self] {
            if (self)
                self->setBusy(false);
        });
}

// Appends at the end whatever the name; putting the rule in name order is left to the sort proxy.
void AutoAttendantRulesListModel::onRuleAdded(const Models::AutoAttendantRule &rule)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(rule);
    endInsertRows();
}

void AutoAttendantRulesListModel::deleteRule(int id)
{
    ChatApi::Api *web = api();
    if (!web)
        return;
    setBusy(true);
    QPointer<AutoAttendantRulesListModel> self(this);
    web->deleteAutoAttendantRule(id)
        .then([self](const ChatApi::Payload<ChatApi::Empty> &) {
            // The reload takes over the busy state. That is why only the failure branch clears it
            // here: a common final step, as in `addRecord`, would end it while the reload is still
            // running.
            if (self)
                self->refresh();
        })
        .fail([self] {
            rulesRequestsNotice("Не получилось удалить правило");
            if (self)
                self->setBusy(false);
        });
}

// Stops at the first changed row with an error, marks the field and announces its role so the page
// can show it. Later rows are not checked until the next attempt. Fields that belong to an action
// or option are tested only while it is selected: an empty voice mail address does not block a
// rule with another action.
bool AutoAttendantRulesListModel::validate()
{
    const auto emailError = [this](const QString &email) {
        if (email.isEmpty())
            return int(EmailErrorType::EmptyEmail);
        return m_emailPattern.match(email).hasMatch() ? int(EmailErrorType::NoneError)
                                                      : int(EmailErrorType::IncorrectEmail);
    };
    for (int ind = 0; ind < m_rows.size(); ++ind) {
        // A stored rule the user did not touch is the service's business, not a reason to
        // refuse saving the others.
        if (!isChanged(m_rows.at(ind)))
            continue;
        AutoAttendantRuleData &r = m_rows[ind].current;
        if (r.action == AutoAttendantActionType::AcceptVoiceMail &&
            emailError(r.email) != EmailErrorType::NoneError) {
            r.emailError = emailError(r.email);
            announce(ind, { EmailErrorRole });
            return false;
        }
        // This flag is not computed here; it was set earlier, and is only announced again.
        if (r.waitTimeError) {
            announce(ind, { WaitTimeErrorRole });
            return false;
        }
        // A forwarding number needs at least two characters, so an empty one or a single character
        // is refused.
        if (r.action == AutoAttendantActionType::ResendToNumber && r.resendNumber.size() < 2) {
            r.resendNumberError = true;
            announce(ind, { ResendNumberErrorRole });
            return false;
        }
        if (r.sendEmail && emailError(r.sendEmailData) != EmailErrorType::NoneError) {
            r.sendEmailDataError = emailError(r.sendEmailData);
            announce(ind, { SendEmailDataErrorRole });
            return false;
        }
        if (r.sendSms && !rulesRequestsSmsPattern().match(r.sendSmsNumber).hasMatch()) {
            r.sendSmsNumberError = r.sendSmsNumber.isEmpty() ? NumberErrorType::EmptyNumber
                                                             : NumberErrorType::IncorrectNumber;
            announce(ind, { SendSmsNumberErrorRole });
            return false;
        }
    }
    return true;
}

// Validates everything first, so one faulty changed rule keeps all of them from being sent. Each
// changed row then takes one of three ways: a row without a name is reverted, a new row is
// collected for adding, and a stored row is sent as an update.
void AutoAttendantRulesListModel::save()
{
    ks::tracker::SendEvent(QStringLiteral("Autosc"), QStringLiteral("Apply"), QString());
    if (!validate())
        return;
    QList<AutoAttendantRuleData> templates;
    for (int ind = 0; ind < m_rows.size(); ++ind) {
        AutoAttendantRule &row = m_rows[ind];
        if (!isChanged(row))
            continue;
        // Name editing ends before the row is copied below, so the copies do not carry an open
        // editor.
        if (row.current.editingNameMode) {
            row.current.editingNameMode = false;
            announce(ind, { EditingNameModeRole });
        }
        if (!row.hasName()) {
            row.revert();
            announce(ind, {});
            continue;
        }
        if (row.isNew()) {
            // The template is not on the service: saving it stores a new rule.
            templates.append(row.current);
            continue;
        }
        // The entry must exist before the request goes out, because without an API `sendUpdate`
        // reports failure before it returns.
        m_pending.insert(row.current.identifier, { row.current, false });
        sendUpdate(row.current);
    }
    setEnableSave(false);
    if (!templates.isEmpty()) {
        // `templates` holds copies, so the records outlive the rows cleared here. The stored
        // versions come back as new rows through `onRuleAdded`.
        emptyRows();
        for (const AutoAttendantRuleData &record : std::as_const(templates))
            addRecord(record);
    }
}

void AutoAttendantRulesListModel::sendUpdate(const AutoAttendantRuleData &sent)
{
    ChatApi::Api *web = api();
    // The handlers capture the identifier by value, since `sent` is a reference that may no longer
    // be valid when the reply arrives.
    const int id = sent.identifier;
    if (!web) {
        emit updateItem(id, false);
        return;
    }
    QPointer<AutoAttendantRulesListModel> self(this);
    web->updateAutoAttendantRule(sent.toApi())
        .then([self, id](const ChatApi::Payload<ChatApi::Empty> &) {
            if (self)
                emit self->updateItem(id, true);
        })
        .fail([self, id] {
            rulesRequestsNotice("Невозможно обновить правило");
            if (self)
                emit self->updateItem(id, false);
        });
}

void AutoAttendantRulesListModel::onItemUpdated(int id, bool update)
{
    // Taken out before the row lookup, so the entry goes away even if the rule has left the list
    // meanwhile.
    const PendingSave pending = m_pending.take(id);
    const int ind = rowOf(id);
    if (ind < 0)
        return;
    AutoAttendantRule &row = m_rows[ind];
    // A switch saves by itself, so success copies only `active` and leaves other edits unsaved. If
    // a rule was switched from off to on and the request fails, `current.active` returns to off.
    if (pending.activeOnly) {
        if (update)
            row.saved.active = pending.sent.active;
        else
            row.current.active = row.saved.active;
    } else if (update) {
        // What was sent is stored; edits made while the request ran stay pending.
        const bool editingName = row.saved.editingNameMode;
        // Copies the sent values, not `row.current`. If a wait time of 10 was sent and the user
        // has since typed 15, `saved` becomes 10, `current` stays 15, and the row still differs.
        row.saved = pending.sent;
        row.saved.editingNameMode = editingName;
    }
    // A failed full save keeps the user's edits, so that Apply can be tried again.
    announce(ind, {});
    // `save` turned the button off when sending, so it has to be worked out again from what is
    // still unsaved.
    recomputeEnableSave();
}

void AutoAttendantRulesListModel::saveName(int id, const QString &name)
{
    ChatApi::Api *web = api();
    if (!web) {
        // A missing API is reported through the same signal as a refused request, so both end in
        // one place.
        emit nameUpdated(id, false);
        return;
    }
    QPointer<AutoAttendantRulesListModel> self(this);
    web->updateAutoAttendantRuleName(id, name)
        .then([self, id](const ChatApi::Payload<ChatApi::Empty> &) {
            if (self)
                emit self->nameUpdated(id, true);
        })
        .fail([self, id] {
            rulesRequestsNotice("Не получилось изменить имя");
            if (self)
                emit self->nameUpdated(id, false);
        });
}

void AutoAttendantRulesListModel::onNameUpdated(int id, bool update)
{
    const int ind = rowOf(id);
    if (ind < 0)
        return;
    AutoAttendantRule &row = m_rows[ind];
    if (update)
        row.saved.name = row.current.name;
    else
        row.restoreName();
    announce(ind, { NameRole });
    recomputeEnableSave();
    // The value published is the rule's identifier, not a row. It is emitted after failures too,
    // and without comparing it to the previous value, so renaming one rule twice notifies twice.
    m_nameEditedIndex = id;
    emit nameEditedIndexChanged(id);
}

void AutoAttendantRulesListModel::handlePlayingMelody(const QString &fileId)
{
    if (fileId.isEmpty())
        return;
    // The button is a toggle: while something plays, a press only stops it, even if `fileId` names
    // another melody.
    if (m_isPlaying) {
        setPlaying(false);
        stopPlayer();
        return;
    }
    ChatApi::Downloader *files = downloader();
    if (!files)
        return;
    setLoading(true);
    QPointer<AutoAttendantRulesListModel> self(this);
    files->download(fileId)
        .then([self](const QString &path) {
            if (!self)
                return;
            self->setLoading(false);
            if (path.isEmpty()) {
                rulesRequestsNotice("Невозможно проиграть мелодию");
                return;
            }
            // Playback may have started while this file was downloading, for instance after two
            // quick presses. The late download then acts as a stop and does not start a second
            // melody.
            if (self->m_isPlaying) {
                self->setPlaying(false);
                self->stopPlayer();
                return;
            }
            // Set before `play`, so that a stop reported during that call is not overwritten
            // afterwards.
            self->setPlaying(true);
            // The player's functions may be empty, and calling an empty `std::function` throws.
            if (self->m_player.play)
                self->m_player.play(path);
        })
        .fail([self] {
            rulesRequestsNotice("Не получилось скачать мелодию");
            if (self)
                self->setLoading(false);
        });
}

} // namespace Models
