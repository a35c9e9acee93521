#pragma once

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

namespace common::gui::ext::maskedformat {

/// One field of a format and the bit of a field set that keeps it.
struct Field
{
    QString name;
    unsigned bit;
};

/// The fields whose bits `fieldSet` holds, in order, joined by `separator`.
QString Build(const QList<Field> &fields, unsigned fieldSet, QChar separator);

/// An input mask with a required digit for every word character of `format`.
QString InputMask(const QString &format, QChar blank);

/// The text of an empty field: the format's separators alone.
QString BlankText(const QString &format);

} // namespace common::gui::ext::maskedformat
