/*
 * Keeps each account's chat folders as an ordered list in which a folder's index is its order; no
 * order is stored. FoldersOf gives the list and fills it with built-in folders on first use. The
 * handlers check the whole request first, then change the list and append pushes for the calling
 * account. Delete and Reorder also use PushMoves, which compares the ids from before the change
 * with the new list. HandleFolderRequest finds the handler by method name.
 */
#include "service/servicehandlers.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

namespace ks::chat {

namespace {

QJsonObject FolderJson(const ServiceFolder &folder, int order)
{
    return QJsonObject { { QStringLiteral("id"), folder.id },
        { QStringLiteral("name"), folder.name }, { QStringLiteral("order"), order },
        { QStringLiteral("chats"), QJsonArray::fromStringList(folder.chats) } };
}

// Builds a push with a kind and a single value; MovedPush exists beside it because a move needs
// both id and order.
QJsonObject Push(const char *kind, const char *key, const QJsonValue &value)
{
    return QJsonObject { { QStringLiteral("kind"), QLatin1String(kind) },
        { QLatin1String(key), value } };
}

QJsonObject MovedPush(const QString &id, int order)
{
    return QJsonObject { { QStringLiteral("kind"), QStringLiteral("folders.moved") },
        { QStringLiteral("id"), id }, { QStringLiteral("order"), order } };
}

// Strings of a JSON array, without duplicates; false when an entry is not a string.
bool Strings(const QJsonValue &value, QStringList &out)
{
    // A value that is missing or no array counts as an empty list and succeeds. On false, out may
    // hold the entries read so far, so callers must not use it. For example, ["a","b","a"] gives
    // a, b.
    out.clear();
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isString())
            return false;
        if (!out.contains(entry.toString()))
            out.append(entry.toString());
    }
    return true;
}

int IndexOf(const QList<ServiceFolder> &folders, const QString &id)
{
    for (int i = 0; i < folders.size(); ++i) {
        if (folders.at(i).id == id)
            return i;
    }
    return -1;
}

// Tells the account's clients the new place of every folder whose place changed.
void PushMoves(ServiceCall &call, const QStringList &before, const QList<ServiceFolder> &folders)
{
    for (int i = 0; i < folders.size(); ++i) {
        // The list before must be taken ahead of the change. With A, B, C, D and B deleted, C goes
        // from 2 to 1 and D from 3 to 2, so two pushes are sent and none for A. A folder that
        // wasn't in the old list gives -1 and counts as moved.
        if (before.indexOf(folders.at(i).id) != i)
            call.pushes.append(ServicePush { call.account, MovedPush(folders.at(i).id, i) });
    }
}

QStringList Ids(const QList<ServiceFolder> &folders)
{
    QStringList ids;
    for (const ServiceFolder &folder : folders)
        ids.append(folder.id);
    return ids;
}

ServiceReply List(ServiceCall &call)
{
    const QList<ServiceFolder> &folders = call.state.client.FoldersOf(call.account);
    QJsonArray list;
    for (int i = 0; i < folders.size(); ++i)
        list.append(FolderJson(folders.at(i), i));
    return Ok(QJsonObject { { QStringLiteral("folders"), list } });
}

ServiceReply Create(ServiceCall &call)
{
    ServiceFolder folder;
    folder.name = call.params.value(QStringLiteral("name")).toString();
    // Trimming serves only this test; the name is stored with its outer spaces.
    if (folder.name.trimmed().isEmpty())
        return Fail(ErrorBadRequest, QStringLiteral("folder name is empty"));
    if (!Strings(call.params.value(QStringLiteral("chats")), folder.chats))
        return Fail(ErrorBadRequest, QStringLiteral("chat ids must be strings"));
    folder.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<ServiceFolder> &folders = call.state.client.FoldersOf(call.account);
    folders.append(folder);
    // The new folder stands last, so its order is the new size minus one, and no other folder
    // moves.
    const QJsonObject json = FolderJson(folder, int(folders.size() - 1));
    call.pushes.append(
        ServicePush { call.account, Push("folders.added", "folders", QJsonArray { json }) });
    return Ok(json);
}

ServiceReply Change(ServiceCall &call)
{
    QList<ServiceFolder> &folders = call.state.client.FoldersOf(call.account);
    const int index = IndexOf(folders, call.params.value(QStringLiteral("id")).toString());
    if (index < 0)
        return Fail(ErrorNotFound, QStringLiteral("no such folder"));
    const QString name = call.params.value(QStringLiteral("name")).toString();
    if (name.trimmed().isEmpty())
        return Fail(ErrorBadRequest, QStringLiteral("folder name is empty"));
    // Starts from the stored chats, so a request without the key keeps them, while an empty array
    // clears them. The name, in contrast, is required in every change.
    QStringList chats = folders.at(index).chats;
    if (call.params.contains(QStringLiteral("chats")) &&
        !Strings(call.params.value(QStringLiteral("chats")), chats))
        return Fail(ErrorBadRequest, QStringLiteral("chat ids must be strings"));
    // The folder is touched only after all checks have passed, so a refused request changes
    // nothing.
    ServiceFolder &folder = folders[index];
    folder.name = name;
    folder.chats = chats;
    const QJsonObject json = FolderJson(folder, index);
    call.pushes.append(
        ServicePush { call.account, Push("folders.changed", "folders", QJsonArray { json }) });
    return Ok(json);
}

// All named folders go, or none: one unknown id refuses the request.
ServiceReply Delete(ServiceCall &call)
{
    QStringList ids;
    if (!Strings(call.params.value(QStringLiteral("ids")), ids))
        return Fail(ErrorBadRequest, QStringLiteral("folder ids must be strings"));
    QList<ServiceFolder> &folders = call.state.client.FoldersOf(call.account);
    for (const QString &id : std::as_const(ids)) {
        if (IndexOf(folders, id) < 0)
            return Fail(ErrorNotFound, QStringLiteral("no such folder"));
    }
    // Nothing to delete is a success without a push.
    if (ids.isEmpty())
        return Ok();
    // Taken before the erase, since PushMoves needs the old places.
    const QStringList before = Ids(folders);
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                      [&](const ServiceFolder &folder) { return ids.contains(folder.id); }),
        folders.end());
    call.pushes.append(ServicePush {
        call.account, Push("folders.deleted", "ids", QJsonArray::fromStringList(ids)) });
    // The folders behind the deleted ones move up; orders stay the places of the folders.
    PushMoves(call, before, folders);
    return Ok();
}

// The named folders take the first places in the given order; folders the request does not
// name (created meanwhile elsewhere) keep their relative order behind them.
ServiceReply Reorder(ServiceCall &call)
{
    const QJsonArray array = call.params.value(QStringLiteral("ids")).toArray();
    QStringList ids;
    if (!Strings(array, ids))
        return Fail(ErrorBadRequest, QStringLiteral("folder ids must be strings"));
    // Strings drops duplicates, so a shorter result means that an id was repeated.
    if (ids.size() != array.size())
        return Fail(ErrorBadRequest, QStringLiteral("a folder id is named twice"));
    QList<ServiceFolder> &folders = call.state.client.FoldersOf(call.account);
    // Built beside the stored list, which is replaced only once every id is known; an unknown id
    // therefore leaves the order as it was. With A, B, C, D and the request C, A the result is C,
    // A, B, D. C, A and B are reported as moved, D is not.
    QList<ServiceFolder> ordered;
    for (const QString &id : std::as_const(ids)) {
        const int index = IndexOf(folders, id);
        if (index < 0)
            return Fail(ErrorNotFound, QStringLiteral("no such folder"));
        ordered.append(folders.at(index));
    }
    for (const ServiceFolder &folder : std::as_const(folders)) {
        if (!ids.contains(folder.id))
            ordered.append(folder);
    }
    const QStringList before = Ids(folders);
    folders = ordered;
    PushMoves(call, before, folders);
    return Ok();
}

} // namespace

// Returns a reference to the stored list, so the handlers' edits take effect directly.
QList<ServiceFolder> &ServiceClientState::FoldersOf(const QString &account)
{
    auto it = folders.find(account);
    // An existing entry is returned even when its list is empty, so built-in folders that were
    // deleted don't come back.
    if (it != folders.end())
        return *it;
    static const char *const names[] = { "Unread", "Pinned", "Private", "Groups", "Channels" };
    QList<ServiceFolder> builtIn;
    for (int i = 0; i < 5; ++i) {
        // The built-in ids are the same for every account and differ only in the last digit, 1 to
        // 5. Appending the number keeps the UUID length only while it has one digit. These folders
        // start without chats.
        builtIn.append(ServiceFolder {
            QStringLiteral("00000000-0000-0000-0000-00000000000") + QString::number(i + 1),
            QLatin1String(names[i]), QStringList() });
    }
    // The insert returns an iterator to the stored copy; the local list isn't what the caller
    // edits.
    return *folders.insert(account, builtIn);
}

bool HandleFolderRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    using Handler = ServiceReply (*)(ServiceCall &);
    static const QMap<QString, Handler> handlers {
        { QStringLiteral("folders.list"), List },
        { QStringLiteral("folders.create"), Create },
        { QStringLiteral("folders.change"), Change },
        { QStringLiteral("folders.delete"), Delete },
        { QStringLiteral("folders.reorder"), Reorder },
    };
    // For an unknown name value() gives a null pointer, which is reported as false with the reply
    // left unset.
    const Handler handler = handlers.value(method);
    if (!handler)
        return false;
    reply = handler(call);
    return true;
}

} // namespace ks::chat
