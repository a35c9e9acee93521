#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace kstest {

/// Keeps every Qt message (qDebug, qCWarning, ...) while it lives, for assertions on what a
/// library that logs through QLoggingCategory wrote; the messages still reach the previous
/// handler. Enable a category's debug messages with QLoggingCategory::setFilterRules.
class QtMessageCapture
{
public:
    struct Record
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    QtMessageCapture();
    ~QtMessageCapture();
    QtMessageCapture(const QtMessageCapture &) = delete;
    QtMessageCapture &operator=(const QtMessageCapture &) = delete;

    QList<Record> records() const;
    /// Whether any message's text contains the fragment.
    bool contains(const QString &fragment) const;

private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    mutable QMutex m_mutex;
    QList<Record> m_records;
    QtMessageHandler m_previous = nullptr;
    QtMessageCapture *m_outer = nullptr;
};

} // namespace kstest
