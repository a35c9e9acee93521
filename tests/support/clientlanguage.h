#pragma once

namespace kstest {

/// The client's interface language as its application frame sets it at start: Russian dates,
/// days and months, and the client's catalogue of plural forms (from libks's resources), for
/// the rest of the program's run. False when the catalogue is not in the program.
bool UseClientLanguage();

} // namespace kstest
