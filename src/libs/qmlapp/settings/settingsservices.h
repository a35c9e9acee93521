#pragma once

#include <QtCore/QObject>

#include "settings/settingscontext.h"

class QJSEngine;
class QQmlEngine;

namespace QmlApp {

/// What the settings pages' handlers work on, made by the client's hub and handed to QML as
/// the singleton "SettingsServices" of "Solvek.Settings". A handler that a page makes takes
/// its context from the singleton of its own engine when QML begins it.
class SettingsServices : public QObject
{
    Q_OBJECT

public:
    explicit SettingsServices(SettingsContext context, QObject *parent = nullptr);

    const SettingsContext &context() const { return m_context; }

    static void provideToQml(SettingsServices *services);
    /// The context of the engine `object` lives in; an empty one outside QML or without one.
    static SettingsContext contextOf(const QObject *object);

private:
    SettingsContext m_context;
};

} // namespace QmlApp
