#pragma once

#include <QtCore/QString>

#include "webapi/apitransport/request.h"

class QHttpMultiPart;

namespace ChatApi {

/// The multipart form of an upload: one text part per field, in order, then the file part
/// named "userfile".
class MultipartForm
{
public:
    /// A new form without a parent, holding the opened file as its child; null, with the
    /// reason in `error`, when the file cannot be opened.
    static QHttpMultiPart *build(
        const Request::FormFields &fields, const QString &filePath, QString *error = nullptr);

    /// `name` as the quoted value of a Content-Disposition parameter: UTF-8, with the quote
    /// and line breaks percent-encoded so that no name can end the value or the header.
    static QByteArray quoted(const QString &name);
};

} // namespace ChatApi
