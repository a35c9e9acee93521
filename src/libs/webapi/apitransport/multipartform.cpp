/*
 * Builds the multipart form of an upload from text fields and one local file, which is opened
 * first so that a failure leaves no form behind.
 */
#include "webapi/apitransport/multipartform.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QHttpMultiPart>

namespace ChatApi {

QByteArray MultipartForm::quoted(const QString &name)
{
    QByteArray value = name.toUtf8();
    // The percent sign has to go first: replaced after the quote, it would turn "%22" into
    // "%2522". As it is, a"b%.wav becomes "a%22b%25.wav".
    value.replace('%', "%25"); // keeps the other escapes unambiguous
    value.replace('"', "%22");
    value.replace('\r', "%0D");
    value.replace('\n', "%0A");
    return '"' + value + '"';
}

QHttpMultiPart *MultipartForm::build(
    const Request::FormFields &fields, const QString &filePath, QString *error)
{
    auto *file = new QFile(QFileInfo(filePath).absoluteFilePath());
    // A folder opens as a file on Linux; it has nothing to send.
    if (QFileInfo(filePath).isDir() || !file->open(QIODevice::ReadOnly)) {
        if (error)
            *error = QFileInfo(filePath).isDir() ? QStringLiteral("Is a directory")
                                                 : file->errorString();
        delete file;
        return nullptr;
    }

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &field : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(field.first));
        part.setBody(field.second.toUtf8());
        form->append(part);
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Type", "application/octet-stream");
    filePart.setRawHeader("Content-Disposition",
        "form-data; name=\"userfile\"; filename=" + quoted(QFileInfo(filePath).fileName()));
    // The content is read from the device while sending and the part does not own it, so the file
    // must stay open as long as the form exists.
    filePart.setBodyDevice(file);
    file->setParent(form);
    form->append(filePart);
    return form;
}

} // namespace ChatApi
