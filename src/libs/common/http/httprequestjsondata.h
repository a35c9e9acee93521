#pragma once

#include "common/http/ihttprequestdata.h"

namespace common::http {

/// One JSON object, sent in compact form.
class HttpRequestJsonData : public IHttpRequestSimpleData
{
public:
    explicit HttpRequestJsonData(const QJsonObject &object)
        : m_object(object)
    {
    }

    QString GetContentType() const override;
    QByteArray GetData() const override;

private:
    const QJsonObject m_object;
};

} // namespace common::http
