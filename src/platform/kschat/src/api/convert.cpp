#include "api/convert.h"

#include <QtCore/QJsonArray>

namespace ks::chat::api {

namespace {

QJsonArray ToJson(const std::vector<std::string> &list)
{
    QJsonArray array;
    for (const std::string &entry : list)
        array.append(FromUtf8(entry));
    return array;
}

std::vector<std::string> FromJson(const QJsonValue &value)
{
    std::vector<std::string> list;
    for (const QJsonValue &entry : value.toArray())
        list.push_back(Utf8(entry.toString()));
    return list;
}

std::vector<FolderInfo> FoldersFromJson(const QJsonValue &value)
{
    std::vector<FolderInfo> folders;
    for (const QJsonValue &entry : value.toArray())
        folders.push_back(FolderFromJson(entry.toObject()));
    return folders;
}

} // namespace

bool FolderRequest(const Function &request, QString &method, QJsonObject &params)
{
    switch (request.Type()) {
    case CreateFolder::kType: {
        const auto &create = static_cast<const CreateFolder &>(request);
        method = QStringLiteral("folders.create");
        params = QJsonObject { { QStringLiteral("name"), FromUtf8(create.name) },
            { QStringLiteral("chats"), ToJson(create.chats) } };
        return true;
    }
    case ChangeFolder::kType: {
        const auto &change = static_cast<const ChangeFolder &>(request);
        method = QStringLiteral("folders.change");
        params = QJsonObject { { QStringLiteral("id"), FromUtf8(change.id) },
            { QStringLiteral("name"), FromUtf8(change.name) } };
        if (change.chats) // absent chats leave the folder's chats as they are
            params.insert(QStringLiteral("chats"), ToJson(*change.chats));
        return true;
    }
    case DeleteFolders::kType:
        method = QStringLiteral("folders.delete");
        params = QJsonObject { { QStringLiteral("ids"),
            ToJson(static_cast<const DeleteFolders &>(request).ids) } };
        return true;
    case ReorderFolders::kType:
        method = QStringLiteral("folders.reorder");
        params = QJsonObject { { QStringLiteral("ids"),
            ToJson(static_cast<const ReorderFolders &>(request).ids) } };
        return true;
    default:
        return false;
    }
}

FolderInfo FolderFromJson(const QJsonObject &json)
{
    FolderInfo folder;
    folder.id = Utf8(json.value(QStringLiteral("id")).toString());
    folder.name = Utf8(json.value(QStringLiteral("name")).toString());
    folder.order = json.value(QStringLiteral("order")).toInt();
    folder.chats = FromJson(json.value(QStringLiteral("chats")));
    return folder;
}

std::shared_ptr<Update> FolderUpdate(const QJsonObject &push)
{
    const QString kind = push.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("folders.added")) {
        auto update = std::make_shared<FoldersAdded>();
        update->folders = FoldersFromJson(push.value(QStringLiteral("folders")));
        return update;
    }
    if (kind == QLatin1String("folders.changed")) {
        auto update = std::make_shared<FoldersChanged>();
        update->folders = FoldersFromJson(push.value(QStringLiteral("folders")));
        return update;
    }
    if (kind == QLatin1String("folders.deleted")) {
        auto update = std::make_shared<FoldersDeleted>();
        update->ids = FromJson(push.value(QStringLiteral("ids")));
        return update;
    }
    if (kind == QLatin1String("folders.moved")) {
        auto update = std::make_shared<FolderMoved>();
        update->id = Utf8(push.value(QStringLiteral("id")).toString());
        update->order = push.value(QStringLiteral("order")).toInt();
        return update;
    }
    if (kind == QLatin1String("records.aiMinutesExhausted")) {
        auto update = std::make_shared<AiMinutesExhausted>();
        update->recordId = Utf8(push.value(QStringLiteral("record")).toString());
        return update;
    }
    return nullptr;
}

std::shared_ptr<Error> MakeError(int code, const QString &message)
{
    auto error = std::make_shared<Error>();
    error->code = code;
    error->message = Utf8(message);
    return error;
}

} // namespace ks::chat::api
