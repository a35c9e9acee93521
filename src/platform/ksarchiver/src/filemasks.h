#pragma once

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace ks::archiver::detail {

/// A ";"-separated list of wildcards ("*.log*;*.txt"), matched case-insensitively against
/// a whole name, as file masks are on the desktop the masks are written for.
class FileMasks
{
public:
    explicit FileMasks(const QString &masks);

    bool IsEmpty() const { return m_expressions.isEmpty(); }
    bool Matches(const QString &name) const;

private:
    QList<QRegularExpression> m_expressions;
};

} // namespace ks::archiver::detail
