#pragma once

#include <QtCore/QLocale>
#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>

class QObject;

namespace Models::AutoAttendantLanguage {

/// The interface language ("ru_RU"), whatever the system locale.
QString current();
/// Calls `update` with the new language whenever the application language changes, until
/// `context` is destroyed.
QMetaObject::Connection follow(QObject *context, std::function<void(const QString &)> update);
/// The locale weekday names and dates of schedules are written in.
inline QLocale locale(const QString &language)
{
    return QLocale(language);
}

} // namespace Models::AutoAttendantLanguage
