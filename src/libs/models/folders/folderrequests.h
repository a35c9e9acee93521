#pragma once

#include <memory>

namespace ks::chat::api {
class Function;
}

namespace ks {

class IClientFacade;

/// Sends a folder request without waiting for it: the service's folder updates carry the
/// outcome. A request the service refuses shows an error notice instead of vanishing.
void SendFolderRequest(IClientFacade *client, std::unique_ptr<chat::api::Function> request);

} // namespace ks
