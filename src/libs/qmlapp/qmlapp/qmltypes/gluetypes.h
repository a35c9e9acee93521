/*
 * Exposes the glue classes to QML as singletons, each through a wrapper struct whose static create
 * forwards both engine pointers unchanged to the glue class's own create. The wrappers hold no
 * state and add no checks, so which object is returned, and who owns it, is decided in the glue
 * classes. QML calls a factory when an engine first uses the singleton, and that engine then keeps
 * the result.
 */
#pragma once

#include <QtQml/qqml.h>

#include "models/glue/callglue.h"
#include "models/glue/errorglue.h"
#include "models/glue/monitorglue.h"
#include "models/glue/statusglue.h"
#include "models/glue/trackerserviceglue.h"
#include "models/glue/uiglue.h"
#include "models/glue/utilityglue.h"

// Kavro.Glue: the singletons between the services and the pages; each hands out the object
// the client made (no engine deletes it).
namespace QmlApp {

struct UiGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::UiGlue)
    QML_NAMED_ELEMENT(UiGlue)
    QML_SINGLETON

public:
    // QML looks for a factory with exactly this signature in the struct that carries the
    // registration, and prefers it to the foreign class's default constructor. Without it, a
    // default-constructible glue class would be constructed anew for each engine, bypassing its
    // own create.
    static Glue::UiGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::UiGlue::create(engine, js);
    }
};

struct CallGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::CallGlue)
    QML_NAMED_ELEMENT(CallGlue)
    QML_SINGLETON

public:
    static Glue::CallGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::CallGlue::create(engine, js);
    }
};

struct ErrorGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::ErrorGlue)
    QML_NAMED_ELEMENT(ErrorGlue)
    QML_SINGLETON

public:
    static Glue::ErrorGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::ErrorGlue::create(engine, js);
    }
};

struct TrackerServiceGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::TrackerServiceGlue)
    QML_NAMED_ELEMENT(TrackerServiceGlue)
    QML_SINGLETON

public:
    static Glue::TrackerServiceGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::TrackerServiceGlue::create(engine, js);
    }
};

struct StatusGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::StatusGlue)
    QML_NAMED_ELEMENT(StatusGlue)
    QML_SINGLETON

public:
    static Glue::StatusGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::StatusGlue::create(engine, js);
    }
};

struct MonitorGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::MonitorGlue)
    QML_NAMED_ELEMENT(MonitorGlue)
    QML_SINGLETON

public:
    static Glue::MonitorGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::MonitorGlue::create(engine, js);
    }
};

struct UtilityGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(Glue::UtilityGlue)
    QML_NAMED_ELEMENT(UtilityGlue)
    QML_SINGLETON

public:
    static Glue::UtilityGlue *create(QQmlEngine *engine, QJSEngine *js)
    {
        return Glue::UtilityGlue::create(engine, js);
    }
};

} // namespace QmlApp
