#include "settings/config/configfilename.h"

#include "common/logger/logger.h"
#include "settings/config/configsection.h"

KS_LOG_CATEGORY("settings.core")

namespace configfilename {

bool isPlain(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
        name != QLatin1String(".") && name != QLatin1String("..");
}

void store(ConfigSectionPrivate *d, const char *key, const QString &name)
{
    if (!isPlain(name)) {
        LOG_WARN() << "Config: refused " << key << " \"" << name
                   << "\": a file name without folders is expected";
        return;
    }
    const QMetaObject *meta = d->q->metaObject();
    d->applyProperty(meta->property(meta->indexOfProperty(key)), name, ConfigSection::None);
}

} // namespace configfilename
