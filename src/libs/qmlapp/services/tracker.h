#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// The pages' analytics: each call records one event through the client's tracker service.
/// QML: the singleton "Tracker" of "Kavro.Utils".
class Tracker : public QObject
{
    Q_OBJECT

public:
    /// Category, action, label, value.
    using Sink = std::function<void(const QString &, const QString &, const QString &, int)>;

    explicit Tracker(Sink sink, QObject *parent = nullptr);

    static Tracker *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(Tracker *tracker);

    Q_INVOKABLE void sendEvent(
        const QString &category, const QString &action, const QString &label, int value);
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action);
    /// The action alone, with an empty category and label.
    Q_INVOKABLE void sendEvent(const QString &action);

private:
    Sink m_sink;
};

} // namespace QmlApp
