#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QTextStream>

#include "common/kscommon_export.h"

// Write JSON into a text stream (a log record among others): documents, objects and arrays
// as indented JSON text, scalar values as plain text.
KSCOMMON_EXPORT QTextStream &operator<<(QTextStream &stream, const QJsonDocument &document);
KSCOMMON_EXPORT QTextStream &operator<<(QTextStream &stream, const QJsonObject &object);
KSCOMMON_EXPORT QTextStream &operator<<(QTextStream &stream, const QJsonArray &array);
KSCOMMON_EXPORT QTextStream &operator<<(QTextStream &stream, const QJsonValue &value);
