#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QString>

namespace ks::chat::tools {

class KSCHAT_EXPORT UserDevice
{
public:
    /// This workstation's device GUID, made once and kept in the user's data folder.
    static QString GUID();
};

} // namespace ks::chat::tools
