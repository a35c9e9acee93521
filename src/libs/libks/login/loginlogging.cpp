#include "libks/login/loginlogging.h"

namespace ks::login {

Q_LOGGING_CATEGORY(lcAppLogin, "app.login")
Q_LOGGING_CATEGORY(lcChatLogin, "chat.login")
Q_LOGGING_CATEGORY(lcSipLogin, "sip.login")
Q_LOGGING_CATEGORY(lcVpbxLogin, "vpbx.login")
Q_LOGGING_CATEGORY(lcLoginMain, "main")

} // namespace ks::login
