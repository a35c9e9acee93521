/*
 * Pushes the roles of one chosen call onto a target object, property by property. prepareObject
 * sets the model and the row, then takes the entry found there and holds it. After that, writes
 * come from the entry's own signals, from dataChanged of the proxy, or from the calls for
 * playback, download and waveform. The values come from roleValue, which mostly asks the list
 * model behind the proxy. Without a target or an entry no role value is written.
 */
#include "models/calllog/calllogobjectmapper.h"

#include "libks/call/callmessages.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsortproxymodel.h"

namespace Models {

namespace {

using Role = CallLogListModel::Role;

// Each list names the roles rewritten for one kind of change. None may be empty, because
// applyRoles takes an empty list to mean every role.
const QList<int> CallLogMapperAvatarRoles { Role::AvatarIdRole };
const QList<int> CallLogMapperStatusRoles { Role::StatusRole };
const QList<int> CallLogMapperDataRoles { Role::InitialsRole, Role::DisplayDataRole,
    Role::ExtendedDisplayRole };
const QList<int> CallLogMapperDownloadingRoles { Role::RecordDownloadProgressRole,
    Role::IsRecordDownloadingRole, Role::IsRecordDownloadedRole, Role::IsRecordFailedRole };
const QList<int> CallLogMapperPlayingRoles { Role::RecordFilePathRole,
    Role::CurrentRecordPositionRole, Role::RecordDurationRole, Role::CurrentPlaybackRateRole };
const QList<int> CallLogMapperWaveformRoles { Role::RecordWaveformRole };

} // namespace

CallLogObjectMapper::CallLogObjectMapper(QObject *parent)
    : QObject(parent)
{
}

CallLogObjectMapper::~CallLogObjectMapper() = default;

bool CallLogObjectMapper::isOutboundCall() const
{
    return m_currentItem && ks::gui::history::IsOutgoing(m_currentItem->GetMessage());
}

bool CallLogObjectMapper::isVideoConference() const
{
    if (!m_currentItem)
        return false;
    const auto message = m_currentItem->GetMessage();
    return ks::gui::history::IsVideoConference(message) || ks::gui::history::IsVcsCall(message);
}

// Settles a few roles here and leaves the rest to the list model. A VCS call shows its members
// summary as the extended text, while the icon path and search filter are always empty strings.
QVariant CallLogObjectMapper::roleValue(int role) const
{
    if (!m_currentItem || !m_currentItem->GetMessage())
        return {};
    const CallLogItem &item = *m_currentItem;
    switch (role) {
    case Role::ExtendedDisplayRole:
        if (ks::gui::history::IsVcsCall(item.GetMessage()))
            return item.membersSummary();
        break;
    case Role::IconPathRole:
    case Role::SearchFilterRole:
        return QString();
    default:
        break;
    }
    // The menu block from 305 to 315 and anything outside 256 to 321 give an invalid value: 310
    // stops here, 316 goes on to the list.
    if (role < Role::IdentifierRole || role > Role::CallMessageRole ||
        (role >= Role::IsVoiceMailCallRole && role <= Role::IsFavoriteRole))
        return {};
    // Only a proxy placed directly on a CallLogListModel, or a subclass such as the search
    // results, yields a value.
    auto *list = m_model ? qobject_cast<CallLogListModel *>(m_model->sourceModel()) : nullptr;
    return list ? list->valueOf(item, role) : QVariant();
}

void CallLogObjectMapper::applyRoles(const QList<int> &roles)
{
    if (!m_target || !m_currentItem)
        return;
    // dataChanged with no roles means that all may have changed, and the list is passed on to here
    // as it came.
    if (roles.isEmpty()) {
        applyAllRoles();
        return;
    }
    for (int role : roles) {
        const QByteArray name = m_roleNames.value(role);
        if (!name.isEmpty())
            m_target->setProperty(name.constData(), roleValue(role));
    }
}

void CallLogObjectMapper::applyAllRoles()
{
    if (!m_target || !m_currentItem)
        return;
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it)
        m_target->setProperty(it.value().constData(), roleValue(it.key()));
}

// Writes invalid values under the known role names, so an object that is let go keeps nothing of
// the last call.
void CallLogObjectMapper::clearTarget()
{
    if (!m_target)
        return;
    for (const QByteArray &name : std::as_const(m_roleNames))
        m_target->setProperty(name.constData(), QVariant());
}

void CallLogObjectMapper::setModel(CallLogSortProxyModel *model)
{
    if (model == m_model)
        return;
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (m_model) {
        connect(m_model.data(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                const QList<int> &roles) {
                // Only a change that covers the mapped row reaches the card.
                if (m_row < topLeft.row() || m_row > bottomRight.row())
                    return;
                // The row may hold another call after a re-sort. With row 5 mapped, a change of
                // rows 3 to 7 passes the range test, but is applied only if row 5 still gives the
                // held entry.
                if (m_model && itemAtRow() == m_currentItem)
                    applyRoles(roles);
            });
        m_roleNames = m_model->roleNames();
        // The role names are cached, so a new source model under the same proxy requires reading
        // them again.
        connect(m_model.data(), &QAbstractProxyModel::sourceModelChanged, this,
            [this] { m_roleNames = m_model ? m_model->roleNames() : QHash<int, QByteArray>(); });
    }
    emit modelChanged(m_model.data());
}

CallLogItemPtr CallLogObjectMapper::itemAtRow() const
{
    return m_model ? m_model->ItemAt(m_row) : CallLogItemPtr();
}

void CallLogObjectMapper::prepareObject(CallLogSortProxyModel *model, int row)
{
    setModel(model);
    if (row != m_row) {
        m_row = row;
        emit rowChanged(row);
    }
    // The look-up uses both the model and the row, so it has to come after they are set.
    updateItem();
    emit currentItemChanged();
    emit isOutboundCallChanged();
    emit isVideoConferenceChanged();
}

void CallLogObjectMapper::updateItem()
{
    // The old entry is disconnected before it is released. Preparing the same entry again would
    // otherwise connect it twice and write each change twice.
    if (m_currentItem) {
        m_currentItem->disconnect(this);
        m_currentItem.reset();
    }
    m_currentItem = itemAtRow();
    if (!m_currentItem) {
        emit currentItemChanged();
        return;
    }
    auto *item = m_currentItem.data();
    connect(item, &CallLogItem::callChanged, this, &CallLogObjectMapper::applyAllRoles);
    connect(item, &CallLogItem::contactAvatarUpdated, this,
        [this] { applyRoles(CallLogMapperAvatarRoles); });
    connect(item, &CallLogItem::contactDataUpdated, this,
        [this] { applyRoles(CallLogMapperDataRoles); });
    connect(item, &CallLogItem::contactStatusUpdated, this,
        [this] { applyRoles(CallLogMapperStatusRoles); });
    applyAllRoles();
    emit currentItemChanged();
}

void CallLogObjectMapper::setTarget(QObject *target)
{
    if (target == m_target)
        return;
    // Must run while m_target is still the old object.
    clearTarget();
    m_target = target;
    emit targetChanged(target);
    if (m_target)
        applyAllRoles();
    else
        m_row = -1;
}

void CallLogObjectMapper::updatePlayingRoles()
{
    applyRoles(CallLogMapperPlayingRoles);
}

void CallLogObjectMapper::updateDownloadingRoles()
{
    applyRoles(CallLogMapperDownloadingRoles);
}

void CallLogObjectMapper::calculateRecordWaveform()
{
    // The waveform needs a ready recording with a path; otherwise the card is left untouched.
    if (!m_currentItem || !m_currentItem->IsMediaReady() || m_currentItem->GetMediaPath().isEmpty())
        return;
    m_currentItem->CalculateRecordWaveform();
    applyRoles(CallLogMapperWaveformRoles);
}

} // namespace Models
