/*
 * Turns calls from QML into signals with the same arguments. The object keeps no state of its own,
 * so a request made while nothing is connected to its signal is gone.
 */
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace Glue {

/// The user's status changes a page asks for, passed to the status controllers.
/// QML: the singleton "StatusGlue" of "Kavro.Glue".
class StatusGlue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static StatusGlue *create(QQmlEngine *, QJSEngine *);
    // Has to run before QML first uses the singleton, because create hands out whatever was stored
    // here. The glue stays the caller's: only a weak pointer is kept.
    static void provideToQml(StatusGlue *glue);

    Q_INVOKABLE void makeChangeStatus(int status) { emit changeStatus(status); }
    Q_INVOKABLE void makeChangeOccupiedStatus(int minutes) { emit changeOccupiedStatus(minutes); }
    Q_INVOKABLE void makeChangeOccupiedStatusWithDate(const QDateTime &time)
    {
        emit changeOccupiedStatusWithDate(time);
    }
    Q_INVOKABLE void setShowWarningDialog(bool show) { emit showWarningDialog(show); }
    Q_INVOKABLE void callOccupiedStatusSettingsDialog() { emit showOccupiedStatusSettingsDialog(); }

signals:
    void changeStatus(int status);
    void changeOccupiedStatus(int minutes);
    void changeOccupiedStatusWithDate(const QDateTime &time);
    void showWarningDialog(bool show);
    void showOccupiedStatusSettingsDialog();
};

} // namespace Glue
