#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

// Lists that the profile's settings keep as one text, their entries joined by ", ".
namespace settings::lists {

inline const QString kListSeparator = QStringLiteral(", ");

/// A list kept as one text; an unquoted text with commas comes back from the INI file as
/// a list, which means the same.
inline QString listText(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<QStringList>())
        return stored.toStringList().join(kListSeparator);
    return stored.toString();
}

inline QStringList splitList(const QString &text)
{
    return text.split(kListSeparator, Qt::SkipEmptyParts);
}

} // namespace settings::lists
