#pragma once

#include <QtCore/QMap>

#include "common/http/ihttprequestdata.h"

namespace common::http {

/// Holds the pairs; its subclasses decide how they are written.
class HttpRequestDataMap : public IHttpRequestDataMap
{
public:
    QString GetValue(const QString &key) const override { return m_values.value(key); }
    void SetValue(const QString &key, const QString &value) override
    {
        m_values.insert(key, value);
    }
    void RemoveValue(const QString &key) override { m_values.remove(key); }

protected:
    QMap<QString, QString> m_values;
};

/// The pairs as a JSON object whose members are all strings.
class HttpRequestJsonDataMap : public HttpRequestDataMap
{
public:
    QString GetContentType() const override;
    QByteArray GetData() const override;
};

/// The pairs as "key=value&..." with every byte but the unreserved ones percent-encoded.
class HttpRequestUrlencodedDataMap : public HttpRequestDataMap
{
public:
    QString GetContentType() const override;
    QByteArray GetData() const override;
};

} // namespace common::http
