/*
 * Holds the signed-in user's profile and spreads incoming JSON over the objects that own its
 * parts: user, permissions, balance, services, features and devices. Apply takes a full snapshot,
 * while OnPush routes a single pushed change to the same parts. Simple fields stay in m_json and
 * are read from there, and ToJson merges the current state of the parts back into it. Requests go
 * out through m_link, whose replies are handled asynchronously, so methods that need it check that
 * it still exists.
 */
#include "impl/profile.h"

#include "impl/avatarupload.h"
#include "logging.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

Profile::Profile(Link *link, const QString &deviceId)
    : m_link(link)
    , m_deviceId(deviceId)
    , m_user(User::Create(link, QJsonObject()))
    , m_permissions(QSharedPointer<Permissions>::create())
    , m_balance(QSharedPointer<Balance>::create())
    , m_deviceStatus(QSharedPointer<DeviceStatus>::create())
    , m_services(QSharedPointer<ServiceStatus>::create())
{
    // The parts emit their own change signals; forwarding them lets listeners connect to the
    // profile alone, whichever of Apply or OnPush caused the change.
    connect(m_user.data(), &IUser::changed, this, &IProfile::changed);
    connect(m_user.data(), &IUser::statusChanged, this, &IProfile::statusChanged);
    connect(m_user.data(), &IUser::avatarChanged, this, &IProfile::avatarChanged);
    connect(m_permissions.data(), &IPermissions::changed, this, &IProfile::permissionsChanged);
    connect(m_balance.data(), &IBalance::changed, this, &IProfile::balanceChanged);
}

void Profile::Apply(const QJsonObject &json)
{
    // The old JSON is kept for the comparisons at the end, since m_json is overwritten before the
    // parts are updated. The parts therefore signal while the new JSON is already readable through
    // the getters.
    const QJsonObject previous = m_json;
    m_json = json;
    m_user->Update(json.value(QStringLiteral("user")).toObject());
    m_permissions->Apply(json.value(QStringLiteral("permissions")).toObject());
    m_balance->Apply(json.value(QStringLiteral("balance")).toObject());
    m_services->Apply(json.value(QStringLiteral("services")).toObject());
    ApplyFeatures(json.value(QStringLiteral("features")).toObject());
    ApplyDevices(json.value(QStringLiteral("devices")).toArray());
    // Read after m_user->Update, so that the device status is worked out from the status in this
    // snapshot.
    const int status = m_user->GetStatus();
    ApplyOwnStatus(status, qint64(json.value(QStringLiteral("occupiedUntil")).toDouble()));
    if (previous.value(QStringLiteral("outgoingLines")) !=
        json.value(QStringLiteral("outgoingLines")))
        emit outgoingLinesChanged();
    if (previous != json)
        emit changed();
}

// Parts that pushes can change are written from their live objects, because m_json still holds
// them as the last Apply delivered them. Devices need no such step, as ApplyDevices stores them in
// m_json itself. A profile that was never filled stays an empty object.
QJsonObject Profile::ToJson() const
{
    QJsonObject json = m_json;
    if (json.isEmpty())
        return json;
    json.insert(QStringLiteral("user"), m_user->ToJson());
    json.insert(QStringLiteral("permissions"), m_permissions->ToJson());
    json.insert(QStringLiteral("balance"), m_balance->ToJson());
    json.insert(QStringLiteral("services"), m_services->ToJson());
    QJsonObject features;
    for (auto it = m_features.cbegin(); it != m_features.cend(); ++it)
        features.insert(QString::number(it.key()), it.value());
    json.insert(QStringLiteral("features"), features);
    return json;
}

// A true result also marks the profile data dirty on the link. User and presence updates return
// false even when they were applied here, so that the caller passes them on to others.
bool Profile::OnPush(const QString &kind, const QJsonObject &update)
{
    if (kind == QLatin1String("features")) {
        ApplyFeatures(update.value(QStringLiteral("features")).toObject());
    } else if (kind == QLatin1String("permissions")) {
        m_permissions->Apply(update.value(QStringLiteral("permissions")).toObject());
    } else if (kind == QLatin1String("balance")) {
        m_balance->Apply(update.value(QStringLiteral("balance")).toObject());
    } else if (kind == QLatin1String("services")) {
        m_services->Apply(update.value(QStringLiteral("services")).toObject());
    } else if (kind == QLatin1String("devices")) {
        // The push serves just as a signal; the device list itself is fetched again.
        RefreshDevices();
    } else if (kind == QLatin1String("user.changed") || kind == QLatin1String("user.added")) {
        const QJsonObject user = update.value(QStringLiteral("user")).toObject();
        // The second test matters before the profile is loaded: an update without an account would
        // otherwise equal the empty own account and be applied to this user.
        if (user.value(QStringLiteral("account")).toString() != GetAccount() ||
            GetAccount().isEmpty())
            return false;
        m_user->Update(user);
        return false; // the directory wants it as well
    } else if (kind == QLatin1String("presence")) {
        if (update.value(QStringLiteral("account")).toString() != GetAccount())
            return false;
        // A presence push carries the code under "status", whereas status objects use "code", so
        // it is copied to that key before being handed on.
        QJsonObject status = update;
        status.insert(QStringLiteral("code"), update.value(QStringLiteral("status")));
        m_user->UpdateStatus(status);
        return false;
    } else {
        return false;
    }
    if (m_link)
        m_link->MarkDirty(Link::ProfileData);
    return true;
}

void Profile::ApplyOwnStatus(int status, qint64 until)
{
    m_occupiedUntil = until;
    // The current time is passed along in UTC as the moment at which this status applies.
    m_deviceStatus->Apply(status, QDateTime::currentDateTimeUtc());
}

qint64 Profile::GetUserId() const
{
    return qint64(m_json.value(QStringLiteral("userId")).toDouble());
}

qint64 Profile::GetAbonentId() const
{
    return qint64(m_json.value(QStringLiteral("abonentId")).toDouble());
}

bool Profile::IsMobileAppLaunched() const
{
    return m_json.value(QStringLiteral("mobileApp")).toBool();
}

IDevicePtrList Profile::GetDevices() const
{
    IDevicePtrList list;
    for (const auto &device : m_devices)
        list.append(device);
    return list;
}

// Matches the array against the known devices by id and reuses the existing objects, so pointers
// held by callers stay current. With A and B known and an array of B and C, B is updated in place,
// C is created and A is dropped. Changes inside a kept device emit none of the signals below.
void Profile::ApplyDevices(const QJsonArray &devices)
{
    QList<QSharedPointer<Device>> next;
    QList<QSharedPointer<Device>> added;
    for (const QJsonValue &value : devices) {
        const QJsonObject json = value.toObject();
        const QString id = json.value(QStringLiteral("id")).toString();
        QSharedPointer<Device> device;
        for (const auto &known : std::as_const(m_devices)) {
            if (known->GetId() == id)
                device = known;
        }
        if (device) {
            device->Apply(json);
        } else {
            device = QSharedPointer<Device>::create(json, m_deviceId);
            added.append(device);
        }
        next.append(device);
    }
    QList<QSharedPointer<Device>> removed;
    for (const auto &device : std::as_const(m_devices)) {
        if (!next.contains(device))
            removed.append(device);
    }
    m_devices = next;
    QJsonArray stored;
    for (const QJsonValue &value : devices)
        stored.append(value);
    // ToJson takes the devices from m_json, so a list that came through RefreshDevices has to be
    // stored here too.
    m_json.insert(QStringLiteral("devices"), stored);
    // Signals come last, when GetDevices already returns the new list. The local lists keep
    // removed devices alive while their handlers run.
    for (const auto &device : std::as_const(removed))
        emit deviceRemoved(device);
    for (const auto &device : std::as_const(added))
        emit deviceAdded(device);
    if (!added.isEmpty() || !removed.isEmpty())
        emit devicesChanged();
}

// Asks for the whole profile but uses just its devices; a failed reply leaves the present list as
// it is.
void Profile::RefreshDevices()
{
    if (!m_link)
        return;
    m_link->Send(
        QStringLiteral("profile.get"), QJsonObject(), this, [this](const ServiceReply &reply) {
            if (reply.ok())
                ApplyDevices(reply.data.toObject().value(QStringLiteral("devices")).toArray());
        });
}

// The local list is not touched on success; the device leaves it when a later list arrives without
// it.
void Profile::DeactivateDevice(const QString &id)
{
    if (!m_link || id.isEmpty())
        return;
    m_link->Send(QStringLiteral("devices.deactivate"), QJsonObject { { QStringLiteral("id"), id } },
        this, [](const ServiceReply &reply) {
            if (!reply.ok())
                qCWarning(lcChatProfile) << "device not deactivated:" << reply.error << reply.text;
        });
}

QList<OutgoingLine> Profile::GetOutgoingLines() const
{
    QList<OutgoingLine> lines;
    for (const QJsonValue &value : m_json.value(QStringLiteral("outgoingLines")).toArray()) {
        const QJsonObject json = value.toObject();
        lines.append(OutgoingLine { json.value(QStringLiteral("number")).toString(),
            json.value(QStringLiteral("id")).toInt(),
            json.value(QStringLiteral("comment")).toString(),
            json.value(QStringLiteral("name")).toString(),
            json.value(QStringLiteral("region")).toString() });
    }
    return lines;
}

// Sends the complete PBX object, not a difference, so edits made through its setters go out
// together in one request. A failure is logged and the local edits stay.
void Profile::CommitPbxSettings()
{
    if (!m_link)
        return;
    const QJsonObject pbx = m_user->Card()->GetPbxInfo()->ToJson();
    m_link->Send(QStringLiteral("pbx.commit"), QJsonObject { { QStringLiteral("pbx"), pbx } }, this,
        [](const ServiceReply &reply) {
            if (!reply.ok())
                qCWarning(lcChatProfile) << "PBX settings not stored:" << reply.error << reply.text;
        });
}

// One upload runs at a time: false means that another is still running or that Start refused the
// path. The outcome of a started upload arrives through the avatar signals.
bool Profile::UploadAvatar(const QString &path)
{
    if (m_upload && m_upload->IsRunning())
        return false;
    // A finished upload object is kept until the next one starts, and deleting a null pointer does
    // nothing. The connections are made before Start so that a signal emitted during it is not
    // missed.
    delete m_upload;
    m_upload =
        new AvatarUpload(m_link, QStringLiteral("profile.avatar.commit"), QJsonObject(), this);
    connect(m_upload, &AvatarUpload::progress, this, &IProfile::avatarUploadProgress);
    connect(m_upload, &AvatarUpload::cancelled, this, &IProfile::avatarUploadCancelled);
    connect(m_upload, &AvatarUpload::finished, this, [this](bool ok) {
        if (ok)
            emit avatarUploaded();
        else
            emit avatarUploadFailed();
    });
    return m_upload->Start(path);
}

void Profile::CancelAvatarUpload()
{
    if (m_upload)
        m_upload->Cancel();
}

void Profile::RemoveAvatar()
{
    if (!m_link)
        return;
    m_link->Send(QStringLiteral("profile.avatar.remove"), QJsonObject(), this,
        [](const ServiceReply &reply) {
            if (!reply.ok())
                qCWarning(lcChatProfile) << "avatar not removed:" << reply.error << reply.text;
        });
}

// Features absent from the source are left out rather than reported as false, so a callback can
// tell unknown from disabled.
IProfile::FeatureMap Profile::Subset(
    const QMap<int, bool> &all, const QList<Feature> &features) const
{
    FeatureMap map;
    for (Feature feature : features) {
        if (all.contains(feature))
            map.insert(feature, all.value(feature));
    }
    return map;
}

void Profile::ApplyFeatures(const QJsonObject &json)
{
    QMap<int, bool> next;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        bool ok = false;
        // Keys are feature numbers as text: "12" becomes 12, while a key that is not a number is
        // skipped.
        const int feature = it.key().toInt(&ok);
        if (ok)
            next.insert(feature, it.value().toBool());
    }
    if (next == m_features)
        return;
    // The new map is in place before any callback runs, so HasFeature agrees with what the
    // callback receives. The old map is needed to tell which subscriptions are affected.
    const QMap<int, bool> previous = m_features;
    m_features = next;
    m_subscriptions.erase(std::remove_if(m_subscriptions.begin(), m_subscriptions.end(),
                              [](const Subscription &s) { return s.context.isNull(); }),
        m_subscriptions.end());
    // A callback may subscribe or unsubscribe; work on a copy.
    const QList<Subscription> subscriptions = m_subscriptions;
    for (const Subscription &subscription : subscriptions) {
        const FeatureMap now = Subset(m_features, subscription.features);
        // A subscriber hears about its own features alone: a change of feature 7 does not call one
        // that asked for 3 and 5. The context is tested again because an earlier callback may have
        // destroyed it.
        if (now != Subset(previous, subscription.features) && subscription.context)
            subscription.callback(now);
    }
    emit changed();
}

// Delivers the values once, unlike SubscribeFeatures. Online it asks the service and does not
// store the answer in m_features; offline, or when the request fails, it falls back to the values
// already known.
void Profile::RequestFeatures(
    QObject *context, const QList<Feature> &features, FeatureCallback callback)
{
    QPointer<QObject> guard(context);
    if (!callback || !context)
        return;
    if (!m_link || !m_link->IsOnline()) {
        const FeatureMap known = Subset(m_features, features);
        // Queued so that the callback does not run inside this call, and is dropped if the context
        // is destroyed first.
        QMetaObject::invokeMethod(
            context, [callback, known]() { callback(known); }, Qt::QueuedConnection);
        return;
    }
    QJsonArray wanted;
    for (Feature feature : features)
        wanted.append(int(feature));
    m_link->Send(QStringLiteral("features.get"),
        QJsonObject { { QStringLiteral("features"), wanted } }, context,
        [self = QPointer<Profile>(this), guard, features, callback](const ServiceReply &reply) {
            // The profile and the context can each vanish before the reply. Without the context
            // there is nobody to call; without the profile a failed reply yields an empty map.
            if (!guard)
                return;
            FeatureMap map;
            if (reply.ok()) {
                const QJsonObject json = reply.data.toObject();
                for (Feature feature : features) {
                    const QJsonValue value = json.value(QString::number(int(feature)));
                    // Asking for 3 and 7 and receiving {"3": true} gives a map with 3 alone.
                    if (value.isBool())
                        map.insert(feature, value.toBool());
                }
            } else if (self) {
                map = self->Subset(self->m_features, features);
            }
            callback(map);
        });
}

// The callback is not run on subscribing, only on later changes, so a caller that needs the
// present values has to ask for them. Subscribing twice adds two entries.
void Profile::SubscribeFeatures(
    QObject *context, const QList<Feature> &features, FeatureCallback callback)
{
    if (!context || !callback)
        return;
    m_subscriptions.append(Subscription { context, features, std::move(callback) });
}

// Removes every subscription of this context at once, and those whose context has been destroyed.
void Profile::UnsubscribeFeatures(QObject *context)
{
    m_subscriptions.erase(std::remove_if(m_subscriptions.begin(), m_subscriptions.end(),
                              [context](const Subscription &s) {
                                  return s.context.isNull() || s.context == context;
                              }),
        m_subscriptions.end());
}

} // namespace ks::chat::impl
