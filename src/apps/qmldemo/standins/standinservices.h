#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace standins {

/// Stands in for the Tracker singleton: remembers the events.
class Tracker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action);
    QStringList events() const { return m_events; }

private:
    QStringList m_events;
};

/// Stands in for the UiGlue singleton: the main window's signals.
class UiGlue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void tabChanged();
    void restoreActivation();
};

/// Registers the stand-ins under the names the real services have (the client registers its
/// own).
void registerTypes(Tracker *tracker, UiGlue *glue);

} // namespace standins
