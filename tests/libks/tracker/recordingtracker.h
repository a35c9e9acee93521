/*
 * Stands in for the tracker service in tests and keeps what it is given in memory, so that a test
 * can compare names, order and content afterwards.
 */
#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include "kstracker/event.h"
#include "kstracker/screenview.h"
#include "libks/tracker/itrackerservice.h"

/// A tracker service that records what reaches it, in order: "event:<category>|<action>",
/// "screen:<name>" and "stat:<type>".
class RecordingTrackerService : public ks::tracker::ITrackerService
{
    Q_OBJECT

public:
    using ks::tracker::ITrackerService::ITrackerService;

    QStringList received;
    // Filled by PushEvent alone. An event that comes through SendEvent leaves only its line in
    // received, so indexes of the two lists need not agree.
    QList<ks::tracker::Event> events;
    QList<QJsonObject> stats;

    void SendEvent(const QString &category, const QString &action, const QString &) override
    {
        received.append(QStringLiteral("event:%1|%2").arg(category, action));
    }
    void PushEvent(const ks::tracker::Event &event) override
    {
        events.append(event);
        received.append(QStringLiteral("event:%1|%2").arg(event.category, event.action));
    }
    void PushScreenView(const ks::tracker::ScreenView &screenView) override
    {
        received.append(QStringLiteral("screen:") + screenView.name);
    }
    void PushStat(const QString &type, const QJsonObject &data, bool) override
    {
        received.append(QStringLiteral("stat:") + type);
        // The data is kept in the order of the stat lines in received, and the flag is dropped.
        stats.append(data);
    }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }
};
