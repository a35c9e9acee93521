#pragma once

#include "kschat/cardrecords.h"
#include "kschat/idevice.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>

#include <functional>

namespace ks::chat {

/// The signed-in user's profile: card, presence, permissions, balance, devices, features.
class KSCHAT_EXPORT IProfile : public QObject
{
    Q_OBJECT

public:
    /// Feature numbers the service reports as on or off. Numbers without a name here are
    /// still valid features (cast an int).
    enum Feature : int {
        InvitePromotion = 5,
        Reactions = 6,
        Pinning = 7,
        SmsAndFax = 8,
        SupportTickets = 9,
        NewPublicChat = 10,
        AttachmentComments = 11,
        MentionAll = 12,
        TextFormatting = 13,
    };
    Q_ENUM(Feature)

    using FeatureMap = QMap<Feature, bool>;
    using FeatureCallback = std::function<void(const FeatureMap &)>;

    ~IProfile() override = default;

    virtual QString GetAccount() const = 0;
    virtual qint64 GetUserId() const = 0;
    virtual QString GetNumber() const = 0;
    virtual QString GetEmail() const = 0;
    virtual QString GetProductId() const = 0;
    virtual qint64 GetAbonentId() const = 0;
    virtual QString GetInternalNumber() const = 0;
    virtual QString GetBasicPassword() const = 0;
    virtual bool IsMobileAppLaunched() const = 0;

    virtual IUserPtr GetUser() const = 0;
    virtual IVCardPtr GetVCard() const = 0;
    virtual IPresencePtr GetPresence() const = 0;
    virtual IBalancePtr GetBalance() const = 0;
    virtual IPermissionsPtr GetPermissions() const = 0;
    virtual IDeviceStatusPtr GetDeviceStatus() const = 0;
    virtual IDevicePtrList GetDevices() const = 0;
    virtual void DeactivateDevice(const QString &id) = 0;
    virtual QList<OutgoingLine> GetOutgoingLines() const = 0;
    /// Sends the settings changed through the card's PBX information.
    virtual void CommitPbxSettings() = 0;

    /// The profile keeps the avatar object; one object per size.
    virtual IAvatarPtr GetAvatar(int size) const = 0;
    /// Starts uploading a local image as the user's avatar; false when it cannot start.
    virtual bool UploadAvatar(const QString &path) = 0;
    virtual void CancelAvatarUpload() = 0;
    virtual void RemoveAvatar() = 0;

    virtual bool HasFeature(int feature) const = 0;
    /// Asks the service once; the callback runs on the GUI thread unless context is gone.
    virtual void RequestFeatures(
        QObject *context, const QList<Feature> &features, FeatureCallback callback) = 0;
    /// Calls back with the subscribed features on every change, while context lives.
    virtual void SubscribeFeatures(
        QObject *context, const QList<Feature> &features, FeatureCallback callback) = 0;
    virtual void UnsubscribeFeatures(QObject *context) = 0;

signals:
    void changed();
    void statusChanged();
    void avatarChanged();
    void avatarUploaded();
    void avatarUploadFailed();
    void avatarUploadCancelled();
    void avatarUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void devicesChanged();
    void deviceAdded(QSharedPointer<ks::chat::IDevice> device);
    void deviceRemoved(QSharedPointer<ks::chat::IDevice> device);
    void permissionsChanged();
    void balanceChanged();
    void outgoingLinesChanged();
};

} // namespace ks::chat
