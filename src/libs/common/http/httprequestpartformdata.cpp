#include "common/http/httprequestpartformdata.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QHttpMultiPart>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("common.httpform");

namespace common::http {

QString HttpRequestPartFormData::Quoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("%22"))
        .replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool HttpRequestFilePartFormData::AppendTo(QHttpMultiPart *multiPart) const
{
    auto *file = new QFile(m_value);
    if (!file->open(QIODevice::ReadOnly)) {
        LOG_ERROR() << "Failed to open file '" << m_value << "'";
        delete file;
        return false;
    }
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, GetContentDisposition());
    part.setBodyDevice(file);
    // The multipart keeps the file open until it goes with its reply.
    file->setParent(multiPart);
    multiPart->append(part);
    return true;
}

QString HttpRequestFilePartFormData::GetContentDisposition() const
{
    return QLatin1String("form-data; name=") + Quoted(m_name) + QLatin1String("; filename=") +
        Quoted(QFileInfo(m_value).fileName());
}

bool HttpRequestTextPartFormData::AppendTo(QHttpMultiPart *multiPart) const
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, GetContentType());
    part.setHeader(QNetworkRequest::ContentDispositionHeader, GetContentDisposition());
    part.setBody(GetBody());
    multiPart->append(part);
    return true;
}

QString HttpRequestTextPartFormData::GetContentDisposition() const
{
    return QLatin1String("form-data; name=") + Quoted(m_name);
}

QString HttpRequestTextPartFormData::GetContentType() const
{
    return QStringLiteral("text/plain; charset=UTF-8");
}

QByteArray HttpRequestTextPartFormData::GetBody() const
{
    return m_value.toUtf8();
}

} // namespace common::http
