#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// The pages' analytics: events and screen views go to the client's tracker front, statistics
/// records to its tracker service. QML: the singleton "Tracker" of "Kavro.Utils".
class Tracker : public QObject
{
    Q_OBJECT

public:
    /// Category, action, label, value: where events go instead of the front (the stand-ins).
    using Sink = std::function<void(const QString &, const QString &, const QString &, int)>;

    explicit Tracker(Sink sink = {}, QObject *parent = nullptr);

    static Tracker *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(Tracker *tracker);

    Q_INVOKABLE void sendEvent(
        const QString &category, const QString &action, const QString &label);
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action);
    /// The action alone, with an empty category and label.
    Q_INVOKABLE void sendEvent(const QString &action);
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action, const QString &label,
        const QVariant &value, const QVariantMap &customValues);
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action, const QString &label,
        const QVariant &value);
    Q_INVOKABLE void sendStats(const QString &type, const QString &key, const QString &value);
    Q_INVOKABLE void sendStats(const QString &type, const QJsonObject &json);
    /// The "callQuality" record; nothing without a context id.
    Q_INVOKABLE void sendCallQuality(const QString &quality, const QString &contextId);
    Q_INVOKABLE void sendScreenView(const QString &name, const QVariantMap &customValues);
    Q_INVOKABLE void sendScreenView(const QString &name);

private:
    Sink m_sink;
};

} // namespace QmlApp
