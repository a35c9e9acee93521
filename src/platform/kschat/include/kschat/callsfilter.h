/*
 * Holds the criteria of a calls search as a copyable value that Qt's property system can read and
 * a QVariant can carry. The setters store what they get unchecked and emit nothing, so a change
 * shows only by comparing filters.
 */
#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// What a calls search looks for.
class KSCHAT_EXPORT CallsFilter
{
    // The numbers have no property here, so they are reached only through the C++ accessors.
    Q_GADGET
    Q_PROPERTY(int type READ type WRITE setType)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString)
    Q_PROPERTY(QDateTime from READ from WRITE setFrom)
    Q_PROPERTY(QDateTime to READ to WRITE setTo)

public:
    enum CallType { All = 0, Missed = 1, Recorded = 2, VoiceMail = 3 };
    Q_ENUM(CallType)

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QString searchString() const { return m_searchString; }
    void setSearchString(const QString &text) { m_searchString = text; }
    QStringList numbers() const { return m_numbers; }
    void setNumbers(const QStringList &numbers) { m_numbers = numbers; }
    QDateTime from() const { return m_from; }
    void setFrom(const QDateTime &from) { m_from = from; }
    QDateTime to() const { return m_to; }
    void setTo(const QDateTime &to) { m_to = to; }

    /// No kind, no text, no numbers and no date range.
    bool isEmpty() const;

    friend bool operator==(const CallsFilter &a, const CallsFilter &b)
    {
        // A new field must be added here too, or filters differing in it compare equal. Lists
        // compare in order: the same numbers rearranged make a different filter.
        return a.m_type == b.m_type && a.m_searchString == b.m_searchString &&
            a.m_numbers == b.m_numbers && a.m_from == b.m_from && a.m_to == b.m_to;
    }
    friend bool operator!=(const CallsFilter &a, const CallsFilter &b) { return !(a == b); }

private:
    int m_type = All;
    QString m_searchString;
    QStringList m_numbers;
    // Both dates start out invalid until set.
    QDateTime m_from;
    QDateTime m_to;
};

} // namespace ks::chat

// Has to stand outside the namespace, with the qualified name.
Q_DECLARE_METATYPE(ks::chat::CallsFilter)
