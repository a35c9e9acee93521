#pragma once

#include <QtCore/QPointer>

#include "models/base/abstractdatamodel.h"
#include "webapi/apiclient/client.h"

namespace Models {

/// A list model that loads its rows through the web API client a page hands it: it loads
/// when the client is ready and empties itself when the client goes away or signs out.
class AbstractChatApiModel : public Models::AbstractDataModel
{
    Q_OBJECT
    Q_PROPERTY(ChatApi::Client *client READ client WRITE setClient NOTIFY clientChanged)

public:
    explicit AbstractChatApiModel(QObject *parent = nullptr);

    ChatApi::Client *client() const { return m_client.data(); }

    bool canFetchMore(const QModelIndex &parent) const override;

public slots:
    void setClient(ChatApi::Client *client);

signals:
    void clientChanged(ChatApi::Client *client);

protected:
    ChatApi::Api *api() const;
    bool hasApi() const { return api() != nullptr; }
    ChatApi::Downloader *downloader() const;
    /// Fetches the first page when the client is ready, else empties the model.
    void reload();

private:
    QPointer<ChatApi::Client> m_client;
};

} // namespace Models
