/*
 * Shows how one message fared at each recipient and polls the service while that can still change.
 * Polling needs a valid message, an API and the running flag; startRefresh checks all three, and
 * each timer tick goes through requestResults. The first answer with results fixes the rows and
 * their order, and later ones only update states. An answer in any state other than InProgress
 * ends the polling.
 */
#include "models/smslists/smsresultmodel.h"

#include <QtCore/QPointer>

#include <algorithm>

#include "models/smslists/smslisthelpers.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"

namespace Models {

SmsResultModel::SmsResultModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    m_timer.setInterval(RefreshInterval);
    connect(&m_timer, &QTimer::timeout, this, &SmsResultModel::requestResults);
}

SmsResultModel::~SmsResultModel() = default;

int SmsResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SmsResultModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatApi::SmsListResult &row = m_rows.at(index.row());
    switch (role) {
    case FormattedPhoneNumberRole:
        return smsFormatNumber(row.number());
    case StateRole: {
        // States outside the range Created to Canceled are shown as Unknown, so views meet only
        // values they have names for.
        const int state = int(row.state());
        return state >= Created && state <= Canceled ? state : int(Unknown);
    }
    case PhoneNumberRole:
        return row.number();
    default:
        return {};
    }
}

QHash<int, QByteArray> SmsResultModel::roleNames() const
{
    return { { FormattedPhoneNumberRole, "formattedPhoneNumber" }, { StateRole, "state" },
        { PhoneNumberRole, "phoneNumber" } };
}

bool SmsResultModel::messageValid() const
{
    return !m_message.account().isEmpty() && !m_message.sid().isEmpty();
}

// A variant that can't be converted to a message yields a default-constructed one.
void SmsResultModel::setMessageValue(const QVariant &message)
{
    setMessage(message.value<ChatApi::SmsListMessage>());
}

// Changes the message and starts its polling afresh. A record that smsSameMessage takes for the
// current one is ignored, so the rows stay and the polling is not restarted.
void SmsResultModel::setMessage(const ChatApi::SmsListMessage &message)
{
    if (smsSameMessage(message, m_message))
        return;
    beginResetModel();
    // Must come before startRefresh, which does nothing while m_refresh is still set.
    stopRefresh();
    m_message = message;
    m_rows.clear();
    m_results = ChatApi::SmsListResults();
    // The former message's request no longer clears the busy flag, as its handlers see a different
    // message. Left set, it would make requestResults skip the first request for the new one.
    setBusy(false);
    endResetModel();
    startRefresh();
    emit messageChanged(messageValue());
}

void SmsResultModel::setRunning(bool running)
{
    if (running == m_running)
        return;
    // Set before startRefresh, which reads it. Pausing keeps the rows, and resuming asks again at
    // once.
    m_running = running;
    if (running)
        startRefresh();
    else
        stopRefresh();
    emit runningChanged(running);
}

void SmsResultModel::startRefresh()
{
    if (!hasApi() || !messageValid() || m_refresh || !m_running)
        return;
    // requestResults returns early unless this flag is set. The direct call below brings the first
    // results without waiting for the first tick, 5 seconds away.
    m_refresh = true;
    emit refreshChanged(true);
    m_timer.start();
    requestResults();
}

void SmsResultModel::stopRefresh()
{
    if (m_refresh) {
        m_refresh = false;
        emit refreshChanged(false);
    }
    m_timer.stop();
}

void SmsResultModel::requestResults()
{
    if (!hasApi() || !messageValid()) {
        stopRefresh();
        return;
    }
    // A slow service would otherwise pile up one request per tick.
    if (!m_running || !m_refresh || busy())
        return;
    setBusy(true);
    QPointer<SmsResultModel> self(this);
    const ChatApi::SmsListMessage asked = m_message;
    // Tells whether the answer still belongs to the message shown. It doesn't look at the running
    // flag, so an answer that arrives after a pause is still applied.
    const auto current = [self, asked] { return self && smsSameMessage(self->m_message, asked); };
    api()
        ->getSmsResults(asked.account(), asked.sid())
        .then([self, current](const ChatApi::Payload<ChatApi::SmsListResults> &reply) {
            if (current())
                self->apply(reply.data);
        })
        .finally([self, current] {
            if (current())
                self->setBusy(false);
        });
}

// Fills the rows from the first answer that has results. After that rows are neither added,
// removed nor moved: a number missing from a later answer keeps its state, and one without a row
// is passed over.
void SmsResultModel::apply(const ChatApi::SmsListResults &answer)
{
    if (answer.state() != ChatApi::SmsSendState::InProgress)
        stopRefresh();
    if (m_rows.isEmpty()) {
        QList<ChatApi::SmsListResult> rows = answer.results();
        if (rows.isEmpty())
            return;
        // Numbers are compared as text, so "10" comes before "9". The stable sort keeps entries
        // with equal numbers in the order of the answer.
        std::stable_sort(rows.begin(), rows.end(),
            [](const ChatApi::SmsListResult &a, const ChatApi::SmsListResult &b) {
                return a.number() < b.number();
            });
        beginResetModel();
        m_results = answer;
        m_rows = rows;
        endResetModel();
        return;
    }
    QHash<QString, ChatApi::SmsListResult::State> states;
    // When a number occurs twice in the answer, the later entry wins and every row with that
    // number takes its state.
    for (const ChatApi::SmsListResult &result : answer)
        states.insert(result.number(), result.state());
    for (ChatApi::SmsListResult &row : m_rows) {
        const auto found = states.constFind(row.number());
        if (found != states.constEnd())
            row.setState(*found);
    }
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), { StateRole });
}

void SmsResultModel::resend(const QStringList &phoneNumbers)
{
    if (messageValid())
        resend(m_message.account(), m_message.sid(), phoneNumbers);
}

void SmsResultModel::resend(
    const QString &account, const QString &sid, const QStringList &phoneNumbers)
{
    if (!hasApi() || account.isEmpty() || sid.isEmpty() || phoneNumbers.isEmpty())
        return;
    if (m_message.account() == account) {
        for (int row = 0; row < m_rows.size(); ++row) {
            if (!phoneNumbers.contains(m_rows.at(row).number()))
                continue;
            // Puts the row back to Created at once, ahead of the service; the next answer applied
            // overwrites it with the reported state.
            m_rows[row].setState(ChatApi::SmsListResult::Created);
            emit dataChanged(index(row), index(row));
        }
    }
    api()->resendSms(account, sid, phoneNumbers);
}

// The running flag is kept, so a valid message set later starts polling again without another
// setRunning call, provided an API is there.
void SmsResultModel::clear()
{
    m_message = ChatApi::SmsListMessage();
    m_rows.clear();
    m_results = ChatApi::SmsListResults();
    stopRefresh();
}

} // namespace Models
