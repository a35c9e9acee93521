/*
 * Stores a JSON object as the body of a request, in compact text.
 */
#include "webapi/apitransport/request.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace ChatApi {

void Request::setBody(const QJsonObject &body)
{
    m_body = QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace ChatApi
