/*
 * Loads the resend groups from the web API and remembers which one is current. Initialize empties
 * the model and sends the request; the reply comes back through groupsReceived, whose handler
 * replaces the rows. The facade's signals start a load and reset the model.
 */
#include "models/autoattendant/resendgrouplistmodel.h"

#include <QtCore/QPointer>

#include "models/glue/facade.h"
#include "webapi/apiclient/api.h"

namespace Models {

ResendGroupListModel::ResendGroupListModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    setCanFetchMore(false);
    // Without a facade nothing triggers a load, and Initialize has to be called directly.
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::initialized, this, &ResendGroupListModel::Initialize);
        connect(facade, &Glue::Facade::unregistered, this, &ResendGroupListModel::reset);
    }
    // Direct delivery means the rows are already replaced when the emit in the reply callback
    // returns.
    connect(this, &ResendGroupListModel::groupsReceived, this,
        &ResendGroupListModel::onGroupsReceived, Qt::DirectConnection);
}

int ResendGroupListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ResendGroupListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatApi::ResendGroupData &group = m_rows.at(index.row());
    if (role == IdentifierRole)
        return group.id;
    if (role == NameRole)
        return group.name;
    return {};
}

QHash<int, QByteArray> ResendGroupListModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" } };
}

void ResendGroupListModel::Initialize()
{
    reset();
    ChatApi::Api *web = api();
    // Without an API the model stays reset, and busy is not turned on because no reply would turn
    // it off.
    if (!web)
        return;
    setBusy(true);
    // Reads null once the model is destroyed, so a late reply is dropped.
    QPointer<ResendGroupListModel> self(this);
    web->getResendGroups()
        .then([self](const ChatApi::Payload<ChatApi::ResendGroups> &reply) {
            if (self)
                emit self->groupsReceived(reply.data.groups());
        })
        .finally([self] {
            if (self)
                self->setBusy(false);
        });
}

void ResendGroupListModel::onGroupsReceived(const QList<ChatApi::ResendGroupData> &groups)
{
    beginResetModel();
    m_rows = groups;
    endResetModel();
}

void ResendGroupListModel::clear()
{
    m_rows.clear();
}

void ResendGroupListModel::setCurrentItem(int groupId)
{
    if (groupId == m_current.id)
        return;
    // An id not among the rows leaves the default record current, yet both signals still go out.
    // Groups must therefore be loaded before one is chosen.
    m_current = ChatApi::ResendGroupData();
    for (const ChatApi::ResendGroupData &group : std::as_const(m_rows)) {
        if (group.id == groupId) {
            // A copy, so the current group's name remains readable after clear empties the rows.
            m_current = group;
            break;
        }
    }
    emit currentItemIdChanged();
    emit currentItemTextChanged();
}

} // namespace Models
