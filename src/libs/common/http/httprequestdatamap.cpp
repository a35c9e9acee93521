#include "common/http/httprequestdatamap.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

namespace common::http {

QString HttpRequestJsonDataMap::GetContentType() const
{
    return QStringLiteral("application/json");
}

QByteArray HttpRequestJsonDataMap::GetData() const
{
    QJsonObject object;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString HttpRequestUrlencodedDataMap::GetContentType() const
{
    return QStringLiteral("application/x-www-form-urlencoded");
}

QByteArray HttpRequestUrlencodedDataMap::GetData() const
{
    QByteArrayList items;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        items.append(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value()));
    return items.join('&');
}

} // namespace common::http
