#pragma once

#include <cstdint>
#include <string>

namespace KavroSIP {

/// Writes text, cut to fit, and a zero byte into a caller's buffer.
int WriteText(char *buffer, uint32_t size, const std::string &text);
/// A null text reads as empty.
std::string ReadText(const char *text);
std::string Trim(const std::string &text);
/// Whether the text holds a control character (CR, LF, NUL-free texts only).
bool HasControl(const std::string &text);
/// "user" of "<sip:user@host;params>", "sip:user@host" or "user@host"; empty when none.
std::string UserOf(const std::string &uri);
std::string HostOf(const std::string &uri);
/// Whether the text is a SIP URI the stack can dial, with or without angle brackets.
bool IsDialableUri(const std::string &uri);

} // namespace KavroSIP
