#pragma once

#include "kschat_sim/controller.h"
#include "service/clientstate.h"
#include "service/messagestate.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace ks::chat {

/// What the simulated service keeps for one account.
struct ServiceAccount
{
    test::AccountRecord record;
    int loginError = 0;
    QString loginText;
    QMap<int, bool> features;
    QStringList permissions;
    bool serviceRights = false;
    bool hasBalance = false;
    double amount = 0;
    QString currency;
    QMap<QString, int> services;
    QString emailAddress;
    int emailDays = 0;
    QList<QJsonObject> statistics;
    QList<QJsonObject> contacts;
    QSet<QString> favorites;
    QList<QJsonObject> devices;
    qint64 occupiedUntil = 0;
};

struct ServiceChat
{
    QMap<QString, QString> roles; // account -> "owner", "admin" or "member"
    QMap<QString, QString> senders; // message sid -> sender account
};

struct ServiceUpload
{
    QString account;
    QString target; // "profile" or a contact id
    QByteArray data;
};

/// The call history of one account, kept in history order.
struct ServiceCallHistory
{
    QList<QJsonObject> calls;
    qint64 seenUntil = 0; // missed calls up to this time (ms) have been seen
};

struct ServiceState
{
    QMap<QString, QString> sipToAccount;
    QMap<QString, ServiceAccount> accounts;
    QStringList userOrder;
    QMap<QString, QJsonObject> users;
    QStringList roomOrder;
    QMap<QString, QJsonObject> rooms;
    QMap<QString, QJsonObject> yellowPages;
    QMap<QString, QJsonArray> directory;
    QMap<QString, bool> settings;
    QMap<QString, QByteArray> avatars;
    QMap<QString, QString> tokens; // token -> account
    QMap<QString, QString> tokenDevices; // token -> the device it signed in from
    // Sessions a request ended (their device was deactivated); dropped once its answer and
    // pushes are out. Not part of the saved state.
    QStringList endedTokens;
    QMap<QString, ServiceUpload> uploads;
    QMap<QString, ServiceChat> chats;
    ServiceMessaging messaging;
    ServiceClientState client;
    QMap<QString, ServiceCallHistory> callHistories; // account -> history
    qint64 nextId = 1000;
    // Where the clients look for chat join links: their session's join address. Not part of
    // the saved state; the host that serves the clients sets it.
    QString joinLinkBase = QStringLiteral("https://chat.invalid/api/join/");

    QString NewId() { return QString::number(++nextId); }
};

/// One update to push after a request was answered.
struct ServicePush
{
    QString account; // empty: every connected account
    QJsonObject update;
};

/// The JSON of a company user as the service sends it; favorite is per viewer.
QJsonObject UserToJson(const test::UserRecord &user);
QJsonObject RoomToJson(const test::RoomRecord &room);

} // namespace ks::chat
