#pragma once

#include "common/http/ihttprequestdata.h"

namespace common::http {

/// A form field: its name and a value whose meaning the subclass gives.
class HttpRequestPartFormData : public IHttpRequestPartData
{
public:
    HttpRequestPartFormData(const QString &name, const QString &value)
        : m_name(name)
        , m_value(value)
    {
    }

    virtual QString GetContentDisposition() const = 0;

protected:
    /// The text for a quoted header parameter: quotes and line breaks are percent-encoded, as
    /// browsers do, so that a name cannot end the parameter or inject a header.
    static QString Quoted(const QString &text);

    const QString m_name;
    const QString m_value;
};

/// The value is the path of a file sent as the part's body.
class HttpRequestFilePartFormData : public HttpRequestPartFormData
{
public:
    using HttpRequestPartFormData::HttpRequestPartFormData;

    bool AppendTo(QHttpMultiPart *multiPart) const override;
    QString GetContentDisposition() const override;
};

/// The value is a text sent as UTF-8.
class HttpRequestTextPartFormData : public HttpRequestPartFormData
{
public:
    using HttpRequestPartFormData::HttpRequestPartFormData;

    bool AppendTo(QHttpMultiPart *multiPart) const override;
    QString GetContentDisposition() const override;
    virtual QString GetContentType() const;
    virtual QByteArray GetBody() const;
};

} // namespace common::http
