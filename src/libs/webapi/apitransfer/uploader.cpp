/*
 * Uploads local files as multipart forms and reports the outcome through signals. upload() checks
 * the file, has MultipartForm build the form and RequestDispatcher post it, then enters one shared
 * Upload in two maps: by path, to refuse a second upload of the same file, and by reply, to find
 * the upload when a network signal arrives. The handler that ends the upload removes both entries
 * through finish(), so a later finished or destroyed signal finds nothing to report.
 */
#include "webapi/apitransfer/uploader.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkReply>

#include "webapi/apiclient/replybody.h"
#include "webapi/apitransport/multipartform.h"
#include "webapi/logging.h"

namespace ChatApi {

namespace {

const QString AddMelodyPath = QStringLiteral("/product/addMelody");

QString cannotUpload(const QString &filePath)
{
    return QStringLiteral("file %1 can not be uploaded").arg(filePath);
}

/// Whether a reply that arrived without a transfer error still tells of a failure: a body that
/// is not the service's JSON (a proxy's or portal's page), or an envelope whose "status" says
/// so, whose "statusCode" is an error code (400 and above) or which carries an "error".
bool reportsError(const QByteArray &body)
{
    // An empty body counts as success; "[]" is valid JSON but not an object and counts as a
    // failure.
    if (body.trimmed().isEmpty())
        return false;
    QJsonParseError parse {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return true;
    return envelopeReportsFailure(document.object());
}

} // namespace

Uploader::Uploader(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_dispatcher(manager)
{
}

Uploader::~Uploader()
{
    // The maps are emptied and the signals cut before abort(), which emits errorOccurred and
    // finished at once; otherwise the handlers would run and emit during destruction.
    const auto uploads = std::exchange(m_uploadsByReply, {});
    m_uploadsByFile.clear();
    for (const QSharedPointer<Upload> &upload : uploads) {
        if (QNetworkReply *reply = upload->reply.data()) {
            disconnect(reply, nullptr, this, nullptr);
            reply->abort();
            reply->deleteLater();
        }
    }
}

void Uploader::setCredentials(const QString &user, const QString &password)
{
    m_dispatcher.setCredentials(user, password);
}

void Uploader::setApiUrl(const QString &url)
{
    m_dispatcher.setApiBaseUrl(url);
}

void Uploader::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_dispatcher.setNetworkAccessManager(manager);
}

void Uploader::setTransferTimeout(int milliseconds)
{
    m_dispatcher.setTransferTimeout(milliseconds);
}

void Uploader::upload(const QString &filePath, const QString &name)
{
    if (!QFileInfo::exists(filePath)) {
        emit uploadError(QStringLiteral("file %1 does not exist").arg(filePath));
        return;
    }
    // Compared as the caller wrote it: a relative and an absolute path to one file are two keys.
    if (m_uploadsByFile.contains(filePath)) {
        emit uploadError(QStringLiteral("file %1 is already uploading").arg(filePath));
        return;
    }
    Request::FormFields fields;
    if (!name.isEmpty())
        fields.append({ QStringLiteral("name"), name });
    QHttpMultiPart *form = MultipartForm::build(fields, filePath);
    if (!form) {
        qCDebug(lcApiTransfer)
            << QStringLiteral("Failed to open '%1'").arg(QFileInfo(filePath).absoluteFilePath());
        emit uploadError(QStringLiteral("creating multipart internal error"));
        return;
    }
    qCDebug(lcApiTransfer).noquote() << "File" << filePath << "is about to be sent";

    Request request;
    request.setPath(AddMelodyPath);
    QNetworkReply *reply = m_dispatcher.sendFile(request, form);
    if (!reply) {
        // No reply took the form over, so it has to be deleted here, and the open file goes with
        // it as its child.
        form->deleteLater();
        emit uploadError(cannotUpload(filePath));
        return;
    }
    // The reply reads from the form while sending but does not own it by itself; as a child the
    // form lives just as long.
    form->setParent(reply);
    const auto upload = QSharedPointer<Upload>::create(Upload { filePath, reply });
    m_uploadsByFile.insert(filePath, upload);
    m_uploadsByReply.insert(reply, upload);

    const QPointer<QNetworkReply> guarded(reply);
    connect(reply, &QNetworkReply::uploadProgress, this, &Uploader::uploadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, [this, guarded] { onError(guarded); });
    connect(reply, &QNetworkReply::finished, this, [this, guarded] { onFinished(guarded); });
    // A manager destroyed first takes its replies along: the upload has ended all the same.
    connect(reply, &QObject::destroyed, this, [this, reply] {
        // After a normal end the entry is gone and this does nothing. The reply serves only as a
        // key, since it is already being destroyed.
        if (const QSharedPointer<Upload> upload = m_uploadsByReply.value(reply)) {
            emit uploadError(cannotUpload(upload->filePath));
            finish(upload);
        }
    });
}

void Uploader::abort(const QString &filePath)
{
    const QSharedPointer<Upload> upload = m_uploadsByFile.value(filePath);
    // Aborting makes the reply emit errorOccurred, so the upload ends through onError(); a path
    // that is not uploading is ignored.
    if (upload && upload->reply)
        upload->reply->abort();
}

void Uploader::onError(const QPointer<QNetworkReply> &reply)
{
    const QSharedPointer<Upload> upload = reply ? m_uploadsByReply.value(reply.data()) : nullptr;
    if (!upload) {
        emit uploadError(QStringLiteral("internal uploading error"));
        return;
    }
    qCDebug(lcApiTransfer).noquote()
        << "error from server error "
        << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()) << " data "
        << RequestDispatcher::readReplyBody(reply.data());
    // The entry goes before the signal, so a slot may call upload() for the same file again
    // straight away. The local shared pointer keeps filePath readable after both maps have let go.
    finish(upload);
    emit uploadError(cannotUpload(upload->filePath));
}

void Uploader::onFinished(const QPointer<QNetworkReply> &reply)
{
    const QSharedPointer<Upload> upload = reply ? m_uploadsByReply.value(reply.data()) : nullptr;
    // After a transfer error, finished follows errorOccurred, and onError() has then reported it
    // already.
    if (!upload || reply->error() != QNetworkReply::NoError)
        return;
    const QByteArray body = RequestDispatcher::readReplyBody(reply.data());
    finish(upload);
    if (reportsError(body)) {
        qCDebug(lcApiTransfer).noquote()
            << "Uploader: the service refused" << upload->filePath << body.left(300);
        emit uploadError(cannotUpload(upload->filePath));
        return;
    }
    emit uploadSuccess();
}

void Uploader::finish(const QSharedPointer<Upload> &upload)
{
    // Searched by value, not by key: once the reply has been destroyed, upload->reply is null and
    // no longer gives the key.
    for (auto it = m_uploadsByReply.begin(); it != m_uploadsByReply.end();)
        it = it.value() == upload ? m_uploadsByReply.erase(it) : std::next(it);
    m_uploadsByFile.remove(upload->filePath);
    if (upload->reply)
        upload->reply->deleteLater();
}

} // namespace ChatApi
