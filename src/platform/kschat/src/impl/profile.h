/*
 * Declares the profile object, which combines raw JSON for plain fields with shared objects for
 * the parts that have signals of their own. Callers receive those shared objects themselves, not
 * copies, and the objects stay the same for the profile's lifetime, so they may be kept across
 * updates. The link is held weakly, and the getters work without it.
 */
#pragma once

#include "impl/balance.h"
#include "impl/device.h"
#include "impl/link.h"
#include "impl/permissions.h"
#include "impl/servicestatus.h"
#include "impl/user.h"
#include "kschat/iprofile.h"

#include <QtCore/QPointer>

namespace ks::chat::impl {

// A forward declaration is enough for the QPointer member; the source file includes the full type,
// which it needs to create and delete uploads.
class AvatarUpload;

/// The signed-in user's profile, built from "profile.get" and kept by pushes.
class Profile final : public IProfile
{
    Q_OBJECT

public:
    Profile(Link *link, const QString &deviceId);

    void Apply(const QJsonObject &json);
    /// Handles a pushed update of the own account; false when it is not about the profile.
    bool OnPush(const QString &kind, const QJsonObject &update);
    /// The user's own status changed (code, occupied-until ms).
    void ApplyOwnStatus(int status, qint64 until);
    QJsonObject ToJson() const;
    bool IsEmpty() const { return m_json.isEmpty(); }
    qint64 OccupiedUntil() const { return m_occupiedUntil; }
    QSharedPointer<ServiceStatus> Services() const { return m_services; }

    QString GetAccount() const override { return Text("account"); }
    qint64 GetUserId() const override;
    QString GetNumber() const override { return Text("number"); }
    QString GetEmail() const override { return Text("email"); }
    QString GetProductId() const override { return Text("productId"); }
    qint64 GetAbonentId() const override;
    QString GetInternalNumber() const override { return Text("internalNumber"); }
    // Set separately with SetBasicPassword and kept out of m_json, so Apply does not reset it and
    // ToJson does not add it.
    QString GetBasicPassword() const override { return m_basicPassword; }
    bool IsMobileAppLaunched() const override;
    void SetBasicPassword(const QString &password) { m_basicPassword = password; }

    IUserPtr GetUser() const override { return m_user; }
    IVCardPtr GetVCard() const override { return m_user->Card(); }
    IPresencePtr GetPresence() const override { return m_user->GetPresence(); }
    IBalancePtr GetBalance() const override { return m_balance; }
    IPermissionsPtr GetPermissions() const override { return m_permissions; }
    IDeviceStatusPtr GetDeviceStatus() const override { return m_deviceStatus; }
    IDevicePtrList GetDevices() const override;
    void DeactivateDevice(const QString &id) override;
    QList<OutgoingLine> GetOutgoingLines() const override;
    void CommitPbxSettings() override;

    IAvatarPtr GetAvatar(int size) const override { return m_user->GetAvatar(size); }
    bool UploadAvatar(const QString &path) override;
    void CancelAvatarUpload() override;
    void RemoveAvatar() override;

    // An unknown feature counts as switched off.
    bool HasFeature(int feature) const override { return m_features.value(feature, false); }
    void RequestFeatures(
        QObject *context, const QList<Feature> &features, FeatureCallback callback) override;
    void SubscribeFeatures(
        QObject *context, const QList<Feature> &features, FeatureCallback callback) override;
    void UnsubscribeFeatures(QObject *context) override;

private:
    struct Subscription
    {
        // Weak, so a subscriber may be destroyed without unsubscribing; its entry is skipped and
        // removed later.
        QPointer<QObject> context;
        QList<Feature> features;
        FeatureCallback callback;
    };

    // A missing key or a value that is not a string gives an empty string.
    QString Text(const char *key) const { return m_json.value(QLatin1String(key)).toString(); }
    FeatureMap Subset(const QMap<int, bool> &all, const QList<Feature> &features) const;
    void ApplyFeatures(const QJsonObject &json);
    void ApplyDevices(const QJsonArray &devices);
    void RefreshDevices();

    QPointer<Link> m_link;
    // Passed to each Device as it is created, next to that device's own JSON.
    QString m_deviceId;
    // The last snapshot, with the devices kept up to date in it. Permissions, balance, services
    // and features may be older here than in their own members.
    QJsonObject m_json;
    QString m_basicPassword;
    QSharedPointer<User> m_user;
    QSharedPointer<Permissions> m_permissions;
    QSharedPointer<Balance> m_balance;
    QSharedPointer<DeviceStatus> m_deviceStatus;
    QSharedPointer<ServiceStatus> m_services;
    QList<QSharedPointer<Device>> m_devices;
    // Keyed by plain int rather than Feature, so numbers that the enumeration does not name are
    // kept as well.
    QMap<int, bool> m_features;
    QList<Subscription> m_subscriptions;
    // Clears itself when the upload is deleted, which makes the null checks reliable.
    QPointer<AvatarUpload> m_upload;
    // Milliseconds, as handed to ApplyOwnStatus; 0 until a value arrives.
    qint64 m_occupiedUntil = 0;
};

} // namespace ks::chat::impl
