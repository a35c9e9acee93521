/*
 * Presents the rule list in name order and turns the row numbers of that order into rows of the
 * underlying model. The constructor creates the source model, relays its change signals and starts
 * sorting. An edit arrives with a proxy row, goes through `sourceRow`, and is then carried out by
 * the source model, which holds the rule values and the save state. `attachContext` supplies the
 * melody player separately, so the list works before a player exists or without one.
 */
#include "models/autoattendant/autoattendantruleslistsortproxymodel.h"

namespace Models {

void AutoAttendantRulesListSortProxyModel::attachContext(ModelContext *context)
{
    // Without a context, or when it gives no player, the model's `Player` functions stay as they
    // were.
    SoundPlayer *player = context ? context->newSoundPlayer(this) : nullptr;
    if (!player)
        return;
    // Both functions capture a bare pointer, so the player has to live as long as the model may
    // call them.
    m_rules->setPlayer(
        { [player](const QString &path) { player->play(path); }, [player] { player->stop(); } });
    connect(player, &SoundPlayer::stopped, m_rules, &AutoAttendantRulesListModel::onPlayerStopped);
}

// `m_rules` is read back from `sourceModel()`, which works because the base class is constructed
// first. The static cast holds only while the source is the model created here.
AutoAttendantRulesListSortProxyModel::AutoAttendantRulesListSortProxyModel(QObject *parent)
    : AbstractSortProxyModel(new AutoAttendantRulesListModel, parent)
    , m_rules(static_cast<AutoAttendantRulesListModel *>(sourceModel()))
{
    using Source = AutoAttendantRulesListModel;
    using Proxy = AutoAttendantRulesListSortProxyModel;
    // The proxy's property getters read straight from `m_rules`, so bindings on the proxy learn of
    // a change only through these relayed signals.
    connect(m_rules, &Source::enableSaveChanged, this, &Proxy::enableSaveChanged);
    connect(m_rules, &Source::isPlayingChanged, this, &Proxy::isPlayingChanged);
    connect(m_rules, &Source::supportedDataChanged, this, &Proxy::supportedDataChanged);
    connect(m_rules, &Source::isLoadingChanged, this, &Proxy::isLoadingChanged);
    connect(
        m_rules, &Source::templateRuleDisplayedChanged, this, &Proxy::templateRuleDisplayedChanged);
    connect(m_rules, &Source::connectionLostChanged, this, &Proxy::connectionLostChanged);
    connect(m_rules, &Source::nameEditedIndexChanged, this, &Proxy::nameEditedIndexChanged);
    // A sort proxy keeps the source order until `sort` is called once.
    sort(0, Qt::AscendingOrder);
}

// With source names "b", "A" the proxy shows "A" first, so proxy row 0 gives source row 1. A row
// outside the list gives an invalid index and therefore -1.
int AutoAttendantRulesListSortProxyModel::sourceRow(int ind) const
{
    const QModelIndex mapped = mapToSource(index(ind, 0));
    return mapped.isValid() ? mapped.row() : -1;
}

// As in the setters below, the row is translated on every call, since a change of order makes an
// earlier translation stale. A row that maps to nothing is ignored silently.
void AutoAttendantRulesListSortProxyModel::setName(const QString &name, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setName(name, row);
}

void AutoAttendantRulesListSortProxyModel::setActive(bool active, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setActive(active, row);
}

void AutoAttendantRulesListSortProxyModel::setIncoming(bool incoming, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setIncoming(incoming, row);
}

void AutoAttendantRulesListSortProxyModel::setInternal(bool internal, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setInternal(internal, row);
}

void AutoAttendantRulesListSortProxyModel::setWaitTime(const QString &waitTime, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setWaitTime(waitTime, row);
}

void AutoAttendantRulesListSortProxyModel::setMelodyId(int melodyId, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setMelodyId(melodyId, row);
}

void AutoAttendantRulesListSortProxyModel::setAction(int action, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setAction(action, row);
}

void AutoAttendantRulesListSortProxyModel::setEmail(const QString &email, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setEmail(email, row);
}

void AutoAttendantRulesListSortProxyModel::setResendGroupId(int groupId, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setResendGroupId(groupId, row);
}

void AutoAttendantRulesListSortProxyModel::setResendEmployeeId(const QString &employeeId, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setResendEmployeeId(employeeId, row);
}

void AutoAttendantRulesListSortProxyModel::setResendNumber(const QString &number, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setResendNumber(number, row);
}

void AutoAttendantRulesListSortProxyModel::setResendNumberWaitTime(
    const QString &numberWaitTime, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setResendNumberWaitTime(numberWaitTime, row);
}

void AutoAttendantRulesListSortProxyModel::setSendSms(bool sendSms, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setSendSms(sendSms, row);
}

void AutoAttendantRulesListSortProxyModel::setSendSmsNumber(const QString &number, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setSendSmsNumber(number, row);
}

void AutoAttendantRulesListSortProxyModel::setSendEmail(bool sendEmail, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setSendEmail(sendEmail, row);
}

void AutoAttendantRulesListSortProxyModel::setSendEmailData(const QString &email, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setSendEmailData(email, row);
}

void AutoAttendantRulesListSortProxyModel::setScheduleData(const QVariant &data, int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->setScheduleData(data, row);
}

void AutoAttendantRulesListSortProxyModel::startEditingName(int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->startEditingName(row);
}

void AutoAttendantRulesListSortProxyModel::cancelEditingName(int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->cancelEditingName(row);
}

void AutoAttendantRulesListSortProxyModel::finishEditingName(int ind)
{
    if (const int row = sourceRow(ind); row >= 0)
        m_rules->finishEditingName(row);
}

QVariant AutoAttendantRulesListSortProxyModel::value(int row, const QByteArray &roleName) const
{
    // Looks the role up backwards, from name to number; -1 marks an unknown name, as real roles
    // are not negative.
    const int role = roleNames().key(roleName, -1);
    return role < 0 ? QVariant() : data(index(row, 0), role);
}

// Searches the source rows by identifier, then maps the first match to its place in the sorted
// list.
int AutoAttendantRulesListSortProxyModel::getRow(int id) const
{
    for (int row = 0; row < m_rules->rowCount(); ++row) {
        if (m_rules->rule(row).current.identifier == id) {
            const QModelIndex mapped = mapFromSource(m_rules->index(row, 0));
            return mapped.isValid() ? mapped.row() : -1;
        }
    }
    return -1;
}

int AutoAttendantRulesListSortProxyModel::getIdByIndex(int index) const
{
    const int row = sourceRow(index);
    // The range check matters because `rule` answers an out-of-range row with a default rule,
    // whose identifier would look like a real result.
    return row >= 0 && row < m_rules->rowCount() ? m_rules->rule(row).current.identifier : -1;
}

bool AutoAttendantRulesListSortProxyModel::lessThan(
    const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    // Lowering both names puts "alpha" before "Beta", which a plain comparison would reverse.
    // Digits compare as characters, so "Rule 10" comes before "Rule 2".
    const QString a = m_rules->sortName(left.row()).toLower();
    const QString b = m_rules->sortName(right.row()).toLower();
    return a < b;
}

} // namespace Models
