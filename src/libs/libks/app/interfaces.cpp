#include "libks/app/iloginservice.h"
#include "libks/app/isettingsmanager.h"
#include "libks/app/iupdateservice.h"

// Out-of-line destructors: one home for the virtual tables of the seams.
namespace ks::app {

ILoginService::~ILoginService() = default;
ISettingsManager::~ISettingsManager() = default;
IUpdateService::~IUpdateService() = default;

} // namespace ks::app
