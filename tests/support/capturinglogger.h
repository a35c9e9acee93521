#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>

#include "common/logger/logger.h"

namespace kstest {

/// A logger that keeps every record it is given, for assertions on what was logged.
/// Installs itself as the process-wide logger for its lifetime.
class CapturingLogger final : public common::logger::ILogger
{
public:
    struct Record
    {
        int level;
        QString category;
        QString text;
        QString file;
        int line;
    };

    explicit CapturingLogger(int level = common::logger::Debug);
    ~CapturingLogger() override;

    QList<Record> records() const;
    /// Records whose text contains the fragment.
    QList<Record> find(const QString &fragment) const;
    bool contains(const QString &fragment) const { return !find(fragment).isEmpty(); }
    /// Whether any record's text contains the fragment (for secrets that must never appear).
    bool anyContains(const QString &fragment) const { return contains(fragment); }
    void clear();

    void Log(const common::logger::IMessage *message) override;
    int Level() const override { return m_level; }
    void SetLevel(int level) override { m_level = level; }
    bool SourceLocation() const override { return false; }
    void SetSourceLocation(bool) override { }
    bool Configure(int level, int, int, const QString &, const QString &, const QString &,
        const QString &, const QString &, quint64, int) override
    {
        m_level = level;
        return true;
    }
    bool ConfigureFromFile(const QString &) override { return false; }
    void Release() override { }
    void EnableFileAppenders(bool) override { }

private:
    mutable QMutex m_mutex;
    QList<Record> m_records;
    int m_level;
    common::logger::ILogger *m_previous;
};

} // namespace kstest
