#pragma once

namespace ks::phone {

/// Registers the engine's meta-types once per process (queued signals and QVariant).
void RegisterMetaTypes();

} // namespace ks::phone
