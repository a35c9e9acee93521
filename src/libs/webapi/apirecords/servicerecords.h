#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// A chat user's presence.
struct KSWEBAPI_EXPORT Status
{
    int type = -1; // 1, 3, 7 or 8; -1 for anything else
    QString text;
    QDateTime lastSeen; // null when the service gives none
    int platform = -1; // 0, 1 or 6; -1 for anything else
    QDateTime tillTime; // only for type 8

    bool operator==(const Status &o) const;
    bool operator!=(const Status &o) const { return !(*this == o); }
};

/// One phone number of a user's card.
struct KSWEBAPI_EXPORT PhoneNumber
{
    enum Type {
        None = 0,
        Mobile = 1,
        Home = 2,
        Work = 3,
        Main = 4,
        HomeFax = 5,
        WorkFax = 6,
        Other = 7,
    };

    Type type = None;
    QString phone;

    bool operator==(const PhoneNumber &o) const { return type == o.type && phone == o.phone; }
    bool operator!=(const PhoneNumber &o) const { return !(*this == o); }
};

/// A public chat the search found.
struct KSWEBAPI_EXPORT ConversationSearchData
{
    QString account;
    QString topic;
    QString description;
    QString avatarId;
    QDateTime created; // null when the service gives none
    bool isChannel = false;
    int type = -1;
    bool showPreviousHistory = false;
    QString channelType;
    QString vksLink;
    QString creator;
    QJsonObject lastMessage;
    QJsonObject json; // the whole entry as it came; not compared

    bool operator==(const ConversationSearchData &o) const;
    bool operator!=(const ConversationSearchData &o) const { return !(*this == o); }
};

/// Whether a service is enabled for the user.
struct KSWEBAPI_EXPORT CheckServiceResult
{
    bool status = false;

    bool operator==(const CheckServiceResult &o) const { return status == o.status; }
    bool operator!=(const CheckServiceResult &o) const { return !(*this == o); }
};

/// The names of the features switched on for everybody, in the service's order.
struct KSWEBAPI_EXPORT GlobalFeatureToggles
{
    QList<QString> features;

    bool operator==(const GlobalFeatureToggles &o) const { return features == o.features; }
    bool operator!=(const GlobalFeatureToggles &o) const { return !(*this == o); }
};

/// The credentials the service gives a registered device.
struct KSWEBAPI_EXPORT Credentials
{
    QString account;
    QString hash;

    bool operator==(const Credentials &o) const { return account == o.account && hash == o.hash; }
    bool operator!=(const Credentials &o) const { return !(*this == o); }
};

} // namespace ChatApi
