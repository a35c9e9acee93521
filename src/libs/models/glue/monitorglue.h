#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace Glue {

/// The SRTP prompt: the settings monitor asks for it, the page shows it and may ask for the
/// restart that applies the new setting. QML: the singleton "MonitorGlue" of "Kavro.Glue".
class MonitorGlue : public QObject
{
    Q_OBJECT

public:
    /// Restarts the application with the arguments given.
    using Restart = std::function<void(const QStringList &arguments)>;

    explicit MonitorGlue(Restart restart = {}, QObject *parent = nullptr);

    static MonitorGlue *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(MonitorGlue *glue);

    Q_INVOKABLE void displaySrtp() { emit showSrtp(); }
    /// Restarts with the current command line; nothing without a restart function.
    Q_INVOKABLE void handleSrtp() { restart(); }
    /// Restarts with the current command line, for any setting read only at start.
    Q_INVOKABLE void restart();

signals:
    void showSrtp();

private:
    Restart m_restart;
};

} // namespace Glue
