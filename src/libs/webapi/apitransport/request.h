#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <webapi/kswebapi_export.h>

class QJsonObject;

namespace ChatApi {

/// One web API request as its sender describes it; the dispatcher turns it into HTTP.
class KSWEBAPI_EXPORT Request
{
public:
    using FormFields = QList<QPair<QString, QString>>;

    /// Appended to a base address; an authentication request may give a whole "http..." address.
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    QByteArray body() const { return m_body; }
    void setBody(const QByteArray &body) { m_body = body; }
    /// Stores the object as compact JSON text ("{}" for an empty one).
    void setBody(const QJsonObject &body);

    /// "user:password" for this request alone, in place of the stored credentials.
    QString credentials() const { return m_credentials; }
    void setCredentials(const QString &credentials) { m_credentials = credentials; }

    /// A local file to upload: the request becomes a multipart form and `body` is not sent.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &filePath) { m_filePath = filePath; }

    /// Text parts sent before the file part, in order.
    FormFields formFields() const { return m_formFields; }
    void setFormFields(const FormFields &formFields) { m_formFields = formFields; }

    /// A request to the sign-on service: other base address, no Authorization, GET when bodiless.
    bool isAuthRequest() const { return m_authRequest; }
    void setAuthRequest(bool authRequest) { m_authRequest = authRequest; }

private:
    QString m_path;
    QByteArray m_body;
    QString m_credentials;
    QString m_filePath;
    FormFields m_formFields;
    bool m_authRequest = false;
};

} // namespace ChatApi
