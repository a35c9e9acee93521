#include "common/http/httprequestmultipartformdata.h"

#include <QtNetwork/QHttpMultiPart>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("common.httpform");

namespace common::http {

QHttpMultiPart *HttpRequestMultiPartFormData::MultiPart() const
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &part : m_parts) {
        if (!part || !part->AppendTo(multiPart)) {
            LOG_ERROR() << "Failed to append part to multipart";
            delete multiPart;
            return nullptr;
        }
    }
    return multiPart;
}

void HttpRequestMultiPartFormData::AddPart(const QSharedPointer<IHttpRequestPartData> &part)
{
    m_parts.append(part);
}

} // namespace common::http
