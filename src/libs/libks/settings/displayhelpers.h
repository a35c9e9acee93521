#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

class QLocale;

namespace ks::settings::utils {

/// The name a settings page shows for an engine codec ("PCMA/8000/1" is "G.711α"); other
/// names are shown as they are.
LIBKS_EXPORT QString CodecDisplayName(const QString &codecName);
/// "English" and "Русский" for the two interface languages, else the native name.
LIBKS_EXPORT QString LanguageDisplayName(const QLocale &locale);
/// One line naming the global hot keys with their key sequences.
LIBKS_EXPORT QString HotKeysDescription();

} // namespace ks::settings::utils
