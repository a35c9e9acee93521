/*
 * Answers an account's requests about its profile, presence, avatar, phone lines, devices and mail
 * settings. HandleProfileRequest passes the method name and a fixed table to AnswerFrom; a handler
 * reads call.params, works on call.state and returns Ok or Fail. Changes to the user object are
 * made on a copy, which must be written back to state.users before UserUpdate reads it for a push.
 * Pushes about what other users see carry an empty account, while private ones name the calling
 * account. An avatar takes several requests, with the bytes gathered in state.uploads until the
 * commit.
 */
#include "service/servicehandlers.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QUuid>

#include <functional>

namespace ks::chat {

namespace {

// That is 10485760 bytes, measured on the decoded data rather than on the base64 text; exactly
// this size is still accepted.
constexpr int kMaxAvatarBytes = 10 * 1024 * 1024;

using Handler = std::function<ServiceReply(ServiceCall &)>;

QJsonObject UserUpdate(const ServiceState &state, const QString &kind, const QString &account)
{
    // The user is read from the state at this moment, so a handler has to store its change before
    // calling this.
    return QJsonObject { { QStringLiteral("kind"), kind },
        { QStringLiteral("user"), state.users.value(account) } };
}

ServiceReply Features(ServiceCall &call)
{
    const ServiceAccount &account = call.state.accounts[call.account];
    QJsonObject map;
    const QJsonArray wanted = call.params.value(QStringLiteral("features")).toArray();
    for (const QJsonValue &value : wanted) {
        // An entry that is not a number becomes -1 instead of 0, so it cannot be mistaken for
        // feature 0. Features the account lacks are left out of the reply, not reported as errors.
        const int feature = value.toInt(-1);
        if (account.features.contains(feature))
            map.insert(QString::number(feature), account.features.value(feature));
    }
    return Ok(map);
}

ServiceReply SetPresence(ServiceCall &call)
{
    // The default of -1 keeps a missing status from being read as code 0.
    const int status = call.params.value(QStringLiteral("status")).toInt(-1);
    if (status != StatusOffline && status != StatusOnline && status != StatusAway &&
        status != StatusOccupied)
        return Fail(ErrorBadRequest, QStringLiteral("unknown status"));
    const qint64 duration = qint64(call.params.value(QStringLiteral("duration")).toDouble());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ServiceAccount &account = call.state.accounts[call.account];
    // The duration is in seconds and the clock in milliseconds: 1800 at a time of 1000000 gives
    // 2800000. Zero means no set end, and choosing any other status also clears an earlier one.
    account.occupiedUntil = status == StatusOccupied && duration > 0 ? now + duration * 1000 : 0;
    QJsonObject user = call.state.users.value(call.account);
    const QString text = Str(call.params, "text");
    user.insert(QStringLiteral("status"),
        QJsonObject { { QStringLiteral("code"), status }, { QStringLiteral("text"), text },
            { QStringLiteral("lastSeen"), now } });
    call.state.users.insert(call.account, user);
    // The first push tells of the presence without the end time; the second, for the account
    // itself, adds it. The same object is the reply, so the asking client and the account's push
    // agree.
    call.pushes.append(ServicePush { QString(),
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("presence") },
            { QStringLiteral("account"), call.account }, { QStringLiteral("status"), status },
            { QStringLiteral("text"), text }, { QStringLiteral("lastSeen"), now } } });
    const QJsonObject own { { QStringLiteral("kind"), QStringLiteral("status") },
        { QStringLiteral("status"), status }, { QStringLiteral("until"), account.occupiedUntil } };
    call.pushes.append(ServicePush { call.account, own });
    return Ok(own);
}

ServiceReply GetAvatar(ServiceCall &call)
{
    const QString id = Str(call.params, "id");
    const auto it = call.state.avatars.constFind(id);
    // RemoveAvatar leaves an empty avatarId in the user, so an empty id is an ordinary way of
    // having no picture.
    if (id.isEmpty() || it == call.state.avatars.constEnd())
        return Fail(ErrorNotFound, QStringLiteral("no avatar"));
    return Ok(QJsonObject { { QStringLiteral("data"), QString::fromLatin1(it->toBase64()) } });
}

ServiceReply UploadChunk(ServiceCall &call)
{
    QString upload = Str(call.params, "upload");
    // The first chunk comes without an id; one is made here and returned, and the client repeats
    // it with each later chunk and the commit.
    if (upload.isEmpty()) {
        upload = QUuid::createUuid().toString(QUuid::Id128);
        call.state.uploads.insert(
            upload, ServiceUpload { call.account, Str(call.params, "target"), {} });
    }
    auto it = call.state.uploads.find(upload);
    // An upload begun by another account gets the same answer as one that does not exist.
    if (it == call.state.uploads.end() || it->account != call.account)
        return Fail(ErrorNotFound, QStringLiteral("no such upload"));
    // Each chunk is decoded by itself, so it must be a complete piece of base64 and not a slice
    // cut at an arbitrary character. Chunks are joined in the order they arrive.
    it->data += QByteArray::fromBase64(Str(call.params, "data").toLatin1());
    // Going over the limit drops the whole upload, and a further chunk with its id is answered
    // with "no such upload". The iterator is invalid after the erase, hence the immediate return.
    if (it->data.size() > kMaxAvatarBytes) {
        call.state.uploads.erase(it);
        return Fail(ErrorBadRequest, QStringLiteral("avatar too large"));
    }
    return Ok(QJsonObject { { QStringLiteral("upload"), upload },
        { QStringLiteral("received"), qint64(it->data.size()) } });
}

ServiceReply CommitUpload(ServiceCall &call)
{
    const auto it = call.state.uploads.constFind(Str(call.params, "upload"));
    if (it == call.state.uploads.constEnd() || it->account != call.account)
        return Fail(ErrorNotFound, QStringLiteral("no such upload"));
    // The copy is needed because removing the entry invalidates the iterator. The upload is used
    // up even if it is then refused as empty, so a second commit finds nothing.
    const ServiceUpload upload = *it;
    call.state.uploads.remove(it.key());
    if (upload.data.isEmpty())
        return Fail(ErrorBadRequest, QStringLiteral("empty avatar"));
    // Every commit gets a fresh id, so a client that keeps pictures by id sees that this one is
    // new. The former picture is still found under its old id.
    const QString avatarId = QUuid::createUuid().toString(QUuid::Id128);
    call.state.avatars.insert(avatarId, upload.data);
    QJsonObject user = call.state.users.value(call.account);
    user.insert(QStringLiteral("avatarId"), avatarId);
    call.state.users.insert(call.account, user);
    call.pushes.append(ServicePush {
        QString(), UserUpdate(call.state, QStringLiteral("user.changed"), call.account) });
    return Ok(QJsonObject { { QStringLiteral("avatarId"), avatarId } });
}

ServiceReply RemoveAvatar(ServiceCall &call)
{
    QJsonObject user = call.state.users.value(call.account);
    // The picture is removed before avatarId is blanked, since that field is the only place the id
    // is read from. An empty or unknown id removes nothing.
    call.state.avatars.remove(user.value(QStringLiteral("avatarId")).toString());
    user.insert(QStringLiteral("avatarId"), QString());
    call.state.users.insert(call.account, user);
    call.pushes.append(ServicePush {
        QString(), UserUpdate(call.state, QStringLiteral("user.changed"), call.account) });
    return Ok();
}

ServiceReply UpdateTelephony(ServiceCall &call, const std::function<bool(QJsonObject &)> &change)
{
    // Nested JSON objects come out as copies, so an edit to telephony reaches the state only when
    // each level is put back from the inside out: telephony into pbx, pbx into user, user into
    // users.
    QJsonObject user = call.state.users.value(call.account);
    QJsonObject pbx = user.value(QStringLiteral("pbx")).toObject();
    QJsonObject telephony = pbx.value(QStringLiteral("telephony")).toObject();
    // A change that returns false leaves no trace, even if it has already altered its argument:
    // nothing is stored and nothing is pushed.
    if (!change(telephony))
        return Fail(ErrorBadRequest, QStringLiteral("unknown line"));
    pbx.insert(QStringLiteral("telephony"), telephony);
    user.insert(QStringLiteral("pbx"), pbx);
    call.state.users.insert(call.account, user);
    call.pushes.append(ServicePush {
        QString(), UserUpdate(call.state, QStringLiteral("user.changed"), call.account) });
    return Ok();
}

ServiceReply CommitPbx(ServiceCall &call)
{
    const QJsonObject telephony = call.params.value(QStringLiteral("pbx"))
                                      .toObject()
                                      .value(QStringLiteral("telephony"))
                                      .toObject();
    // The edit starts from the stored telephony, so other keys, such as outgoingline, survive. A
    // request without lines or scheme is not skipped: it stores an empty array and 0.
    return UpdateTelephony(call, [&](QJsonObject &current) {
        // Only what the user may change: the lines and the distribution scheme.
        current.insert(QStringLiteral("lines"), telephony.value(QStringLiteral("lines")).toArray());
        current.insert(QStringLiteral("scheme"), telephony.value(QStringLiteral("scheme")).toInt());
        return true;
    });
}

ServiceReply SetOutgoingLine(ServiceCall &call)
{
    const QString line = Str(call.params, "line");
    const ServiceAccount &account = call.state.accounts[call.account];
    return UpdateTelephony(call, [&](QJsonObject &current) {
        bool known = line.isEmpty();
        for (const LineInfo &each : account.record.user.lines)
            known = known || each.number == line;
        if (!known)
            return false;
        current.insert(QStringLiteral("outgoingline"), line);
        return true;
    });
}

ServiceReply DeactivateDevice(ServiceCall &call)
{
    // This has to be a reference: removing from a copy would leave the stored device in place.
    QList<QJsonObject> &devices = call.state.accounts[call.account].devices;
    const QString id = Str(call.params, "id");
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i).value(QStringLiteral("id")).toString() == id) {
            devices.removeAt(i);
            call.pushes.append(ServicePush { call.account,
                QJsonObject { { QStringLiteral("kind"), QStringLiteral("devices") } } });
            // The device's sessions end, its client is signed out; the asking one stays.
            for (auto it = call.state.tokenDevices.cbegin(); it != call.state.tokenDevices.cend();
                 ++it) {
                // All three tests matter: the token belongs to the removed device, is not the one
                // asking, and is signed in to this same account, so an equal device id under
                // another account ends nothing there. Tokens are only listed in endedTokens here;
                // tokenDevices is not altered during the walk.
                if (it.value() == id && it.key() != call.token &&
                    call.state.tokens.value(it.key()) == call.account)
                    call.state.endedTokens.append(it.key());
            }
            return Ok();
        }
    }
    return Fail(ErrorNotFound, QStringLiteral("no such device"));
}

ServiceReply EmailGet(ServiceCall &call)
{
    const ServiceAccount &account = call.state.accounts[call.account];
    return Ok(QJsonObject { { QStringLiteral("address"), account.emailAddress },
        { QStringLiteral("days"), account.emailDays } });
}

ServiceReply EmailUpdate(ServiceCall &call)
{
    // A missing value becomes -1 and is refused, whereas 0 is one of the accepted intervals. The
    // check comes before any write, so a refused request keeps the old address too.
    const int days = call.params.value(QStringLiteral("days")).toInt(-1);
    if (days != 0 && days != 1 && days != 3 && days != 7)
        return Fail(ErrorBadRequest, QStringLiteral("unsupported interval"));
    ServiceAccount &account = call.state.accounts[call.account];
    account.emailAddress = Str(call.params, "address");
    account.emailDays = days;
    call.pushes.append(ServicePush { call.account,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("email") },
            { QStringLiteral("address"), account.emailAddress }, { QStringLiteral("days"), days },
            { QStringLiteral("from"), call.token } } });
    return Ok();
}

ServiceReply PasswordSettings(ServiceCall &)
{
    // The same rules are reported to every account; this handler only states them and checks no
    // password.
    return Ok(QJsonObject { { QStringLiteral("minLength"), 8 }, { QStringLiteral("maxLength"), 64 },
        { QStringLiteral("needDigits"), true }, { QStringLiteral("needUpperCase"), true },
        { QStringLiteral("needLowerCase"), true }, { QStringLiteral("needSpecial"), false } });
}

ServiceReply Setting(ServiceCall &call)
{
    const QString name = Str(call.params, "name");
    // The separate test tells an unknown name from a setting whose stored value is empty.
    if (!call.state.settings.contains(name))
        return Fail(ErrorNotFound, QStringLiteral("no such setting"));
    return Ok(call.state.settings.value(name));
}

ServiceReply Statistics(ServiceCall &call)
{
    ServiceAccount &account = call.state.accounts[call.account];
    const QJsonArray records = call.params.value(QStringLiteral("records")).toArray();
    // Records are added behind the earlier ones without comparing them, so sending a batch of 3
    // twice leaves 6. An entry that is not an object is kept as an empty one.
    for (const QJsonValue &record : records)
        account.statistics.append(record.toObject());
    return Ok();
}

ServiceReply VcsLink(ServiceCall &call)
{
    if (Str(call.params, "token").isEmpty())
        return Fail(ErrorUnauthorized, QStringLiteral("token expired"));
    // Each call yields a different link. The .invalid top-level domain is reserved and never
    // resolves, so no real host is reached.
    return Ok(
        QStringLiteral("https://vcs.invalid/j/") + QUuid::createUuid().toString(QUuid::Id128));
}

ServiceReply Accept(ServiceCall &)
{
    // Serves the requests that need only a success reply; neither the state nor the pushes are
    // touched.
    return Ok();
}

const QHash<QString, Handler> &ProfileHandlers()
{
    // Built once, at the first call, and shared by later ones. A new request needs an entry here
    // besides its function. The profile.get lambda is there because ProfileJson takes the state
    // and the account name instead of a call.
    static const QHash<QString, Handler> handlers {
        { QStringLiteral("profile.get"),
            [](ServiceCall &call) { return Ok(ProfileJson(call.state, call.account)); } },
        { QStringLiteral("features.get"), Features },
        { QStringLiteral("presence.set"), SetPresence },
        { QStringLiteral("avatar.get"), GetAvatar },
        { QStringLiteral("avatar.chunk"), UploadChunk },
        { QStringLiteral("profile.avatar.commit"), CommitUpload },
        { QStringLiteral("profile.avatar.remove"), RemoveAvatar },
        { QStringLiteral("pbx.commit"), CommitPbx },
        { QStringLiteral("pbx.outgoing"), SetOutgoingLine },
        { QStringLiteral("devices.deactivate"), DeactivateDevice },
        { QStringLiteral("email.get"), EmailGet },
        { QStringLiteral("email.update"), EmailUpdate },
        { QStringLiteral("password.settings"), PasswordSettings },
        { QStringLiteral("settings.get"), Setting },
        { QStringLiteral("stats.flush"), Statistics },
        { QStringLiteral("vcs.link"), VcsLink },
        { QStringLiteral("call.answered"), Accept },
        { QStringLiteral("call.confirmed"), Accept },
        { QStringLiteral("whatsnew"), Accept },
    };
    return handlers;
}

} // namespace

QJsonObject ProfileJson(const ServiceState &state, const QString &accountName)
{
    // An unknown name gives a default account, so the result is a profile with empty values and
    // not a failure.
    const ServiceAccount account = state.accounts.value(accountName);
    QJsonObject features;
    // JSON object keys must be text, so the feature numbers are written in decimal, the same form
    // that Features uses.
    for (auto it = account.features.cbegin(); it != account.features.cend(); ++it)
        features.insert(QString::number(it.key()), it.value());
    QJsonObject services;
    for (auto it = account.services.cbegin(); it != account.services.cend(); ++it)
        services.insert(it.key(), it.value());
    QJsonArray devices;
    for (const QJsonObject &device : account.devices)
        devices.append(device);
    QJsonArray outgoing;
    // These are the same lines SetOutgoingLine searches, so a number offered here is one it
    // accepts.
    for (const LineInfo &line : account.record.user.lines) {
        outgoing.append(QJsonObject { { QStringLiteral("number"), line.number },
            { QStringLiteral("id"), line.order }, { QStringLiteral("comment"), QString() },
            { QStringLiteral("name"), QString() },
            { QStringLiteral("region"),
                line.type == QLatin1String("sip") ? QStringLiteral("sip-uac") : QString() } });
    }
    return QJsonObject { { QStringLiteral("account"), accountName },
        { QStringLiteral("userId"), account.record.user.userId },
        { QStringLiteral("productId"), account.record.productId },
        { QStringLiteral("abonentId"), account.record.abonentId },
        { QStringLiteral("internalNumber"), account.record.user.extension },
        { QStringLiteral("number"), account.record.number },
        { QStringLiteral("email"), account.record.user.email },
        { QStringLiteral("user"), state.users.value(accountName) },
        { QStringLiteral("features"), features },
        { QStringLiteral("permissions"),
            QJsonObject {
                { QStringLiteral("names"), QJsonArray::fromStringList(account.permissions) },
                { QStringLiteral("serviceRights"), account.serviceRights } } },
        { QStringLiteral("balance"),
            QJsonObject { { QStringLiteral("has"), account.hasBalance },
                { QStringLiteral("amount"), account.amount },
                { QStringLiteral("currency"), account.currency } } },
        { QStringLiteral("services"), services }, { QStringLiteral("devices"), devices },
        { QStringLiteral("outgoingLines"), outgoing }, { QStringLiteral("mobileApp"), false },
        { QStringLiteral("occupiedUntil"), account.occupiedUntil } };
}

bool HandleProfileRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    // The result of AnswerFrom is passed on unchanged.
    return AnswerFrom(ProfileHandlers(), method, call, reply);
}

} // namespace ks::chat
