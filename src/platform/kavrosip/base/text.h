#pragma once

#include <cstdint>
#include <string>

#include <KavroSIP/export.h>

namespace KavroSIP {

/// Writes text, cut to fit, and a zero byte into a caller's buffer.
KVSIP_API int WriteText(char *buffer, uint32_t size, const std::string &text);
/// A null text reads as empty.
KVSIP_API std::string ReadText(const char *text);
KVSIP_API std::string Trim(const std::string &text);
/// Whether the text holds a control character (CR, LF, NUL-free texts only).
KVSIP_API bool HasControl(const std::string &text);
/// "user" of "<sip:user@host;params>", "sip:user@host" or "user@host"; empty when none.
KVSIP_API std::string UserOf(const std::string &uri);
KVSIP_API std::string HostOf(const std::string &uri);
/// Whether the text is a SIP URI the stack can dial, with or without angle brackets.
KVSIP_API bool IsDialableUri(const std::string &uri);

} // namespace KavroSIP
