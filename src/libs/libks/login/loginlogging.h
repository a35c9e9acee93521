#pragma once

#include <QtCore/QLoggingCategory>

namespace ks::login {

Q_DECLARE_LOGGING_CATEGORY(lcAppLogin)
Q_DECLARE_LOGGING_CATEGORY(lcChatLogin)
Q_DECLARE_LOGGING_CATEGORY(lcSipLogin)
Q_DECLARE_LOGGING_CATEGORY(lcVpbxLogin)
Q_DECLARE_LOGGING_CATEGORY(lcLoginMain)

} // namespace ks::login
