#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace Glue {

/// The application's quit, between the main window and the analytics service: the window
/// says the client is about to quit, the client's wiring passes it to the tracker service and
/// its finish back. QML: the singleton "TrackerServiceGlue" of "Kavro.Glue".
class TrackerServiceGlue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static TrackerServiceGlue *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(TrackerServiceGlue *glue);

    Q_INVOKABLE void notifyServiceAboutQuiting();

signals:
    void appAboutToQuit();
    void trackerServiceFinished();
};

} // namespace Glue
