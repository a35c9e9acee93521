#include "common/http/httprequestjsondata.h"

#include <QtCore/QJsonDocument>

namespace common::http {

QString HttpRequestJsonData::GetContentType() const
{
    return QStringLiteral("application/json");
}

QByteArray HttpRequestJsonData::GetData() const
{
    return QJsonDocument(m_object).toJson(QJsonDocument::Compact);
}

} // namespace common::http
