/*
 * Ties a list model's loading to a web API client. Setting a client, or a change of its readiness,
 * leads to reload, which either asks for rows through fetchMore or empties the model.
 */
#include "models/base/abstractchatapimodel.h"

namespace Models {

AbstractChatApiModel::AbstractChatApiModel(QObject *parent)
    : AbstractDataModel(parent)
{
}

bool AbstractChatApiModel::canFetchMore(const QModelIndex &parent) const
{
    // A running load blocks another one, so repeated readiness signals do not start overlapping
    // fetches.
    const ChatApi::Client *current = client();
    return current && current->api() && !busy() && AbstractDataModel::canFetchMore(parent) &&
        current->isReady();
}

void AbstractChatApiModel::setClient(ChatApi::Client *client)
{
    if (m_client == client)
        return;
    // A former client's readiness says nothing about this model any more.
    if (m_client)
        disconnect(m_client, &ChatApi::Client::readyChanged, this, nullptr);
    // Must be stored before reload, which reads this member.
    m_client = client;
    if (client)
        connect(client, &ChatApi::Client::readyChanged, this, &AbstractChatApiModel::reload);
    reload();
    emit clientChanged(client);
}

ChatApi::Api *AbstractChatApiModel::api() const
{
    return m_client ? m_client->api() : nullptr;
}

ChatApi::Downloader *AbstractChatApiModel::downloader() const
{
    return m_client ? m_client->downloader() : nullptr;
}

void AbstractChatApiModel::reload()
{
    if (m_client && m_client->isReady()) {
        // With a ready client, a refused fetch leaves the present rows alone; only a missing or
        // unready client empties the model.
        if (canFetchMore({}))
            fetchMore({});
        return;
    }
    reset();
}

} // namespace Models
