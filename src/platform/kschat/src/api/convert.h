#pragma once

#include "kschat/api/objects.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <memory>

namespace ks::chat::api {

/// The service method and parameters of a folder request; false for other requests.
bool FolderRequest(const Function &request, QString &method, QJsonObject &params);
FolderInfo FolderFromJson(const QJsonObject &json);
/// The update of a request-client push (folders, AI minutes); null for other pushes.
std::shared_ptr<Update> FolderUpdate(const QJsonObject &push);
std::shared_ptr<Error> MakeError(int code, const QString &message);

inline std::string Utf8(const QString &text)
{
    return text.toStdString();
}

inline QString FromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace ks::chat::api
