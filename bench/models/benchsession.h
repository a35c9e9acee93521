/*
 * Feeds JSON events to a client through the eventReceived signal with no network behind it: the
 * strings are all empty and the network manager is null, so push() is the only source of events
 * here.
 */
#pragma once

#include <QtCore/QJsonObject>

#include "webapi/apiclient/apienvironment.h"

/// A session without credentials whose events a benchmark hands the client.
class BenchEventSession : public ChatApi::ApiEnvironment
{
public:
    void push(const QJsonObject &event) { emit eventReceived(event); }
    QString chatAccount() const override { return {}; }
    QString chatHash() const override { return {}; }
    QString chatApiUrl() const override { return {}; }
    QString authApiUrl() const override { return {}; }
    QString userAgent() const override { return {}; }
    QString productId() const override { return {}; }
    QNetworkAccessManager *networkAccessManager() const override { return nullptr; }
};
