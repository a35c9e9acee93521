#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/services/appearance.h"

// Kavro.Appearance: what the UI kit's theme takes from the client.
namespace QmlApp {

/// A new Appearance for each engine, owned by it.
struct AppearanceSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::Appearance)
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON

public:
    static Appearance *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Appearance::create(engine, js);
    }
};

} // namespace QmlApp
