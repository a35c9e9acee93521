#include "support/environmentoverride.h"

#include <QtCore/QtGlobal>

#include <algorithm>

namespace kstest {

EnvironmentOverride::~EnvironmentOverride()
{
    // Backwards, so a variable changed twice ends up as it was before the first change.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->wasSet)
            qputenv(it->name.constData(), it->value);
        else
            qunsetenv(it->name.constData());
    }
}

void EnvironmentOverride::set(const char *name, const QByteArray &value)
{
    save(name);
    qputenv(name, value);
}

void EnvironmentOverride::unset(const char *name)
{
    save(name);
    qunsetenv(name);
}

void EnvironmentOverride::save(const char *name)
{
    m_saved.append({ name, qEnvironmentVariableIsSet(name), qgetenv(name) });
}

} // namespace kstest
