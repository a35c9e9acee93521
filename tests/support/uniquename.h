#pragma once

#include <QtCore/QString>

namespace kstest {

/// base followed by this process's id and a random part: a name for a local socket or another
/// machine-wide object that no other test run, from this build tree or another, takes too.
QString UniqueName(const QString &base);

} // namespace kstest
