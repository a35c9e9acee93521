/*
 * Copies texts across the C interface and takes SIP URIs apart. UserOf and HostOf both work on
 * what AddressOf leaves after removing brackets, scheme and parameters, and IsDialableUri adds
 * stricter checks before relying on them.
 */
#include "base/text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "KavroSIP/codes.h"

namespace KavroSIP {

int WriteText(char *buffer, uint32_t size, const std::string &text)
{
    // A zero size must be refused first, because size - 1 below would wrap around.
    if (!buffer || size == 0)
        return Result::InvalidArgument;
    // Counted in bytes with one kept for the terminator: "hello" into a size of 4 becomes "hel". A
    // cut text still answers Ok.
    const size_t length = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return Result::Ok;
}

std::string ReadText(const char *text)
{
    return text ? std::string(text) : std::string();
}

std::string Trim(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    // The cast matters: isspace is undefined for negative char values.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool HasControl(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is not taken for control characters.
        return u < 0x20 || u == 0x7f;
    });
}

namespace {

// The part between the scheme and the parameters, without angle brackets.
std::string AddressOf(const std::string &uri)
{
    std::string s = Trim(uri);
    if (!s.empty() && s.front() == '<')
        s.erase(0, 1);
    if (!s.empty() && s.back() == '>')
        s.pop_back();
    // Only this copy is lowered for the scheme test; "SIP:Bob@Host" keeps "Bob" as its user.
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("sip:", 0) == 0)
        s.erase(0, 4);
    else if (lower.rfind("sips:", 0) == 0)
        s.erase(0, 5);
    const size_t params = s.find(';');
    if (params != std::string::npos)
        s.erase(params);
    return s;
}

} // namespace

std::string UserOf(const std::string &uri)
{
    const std::string address = AddressOf(uri);
    // The last @ separates user from host, so an earlier one stays in the user part.
    const size_t at = address.rfind('@');
    return at == std::string::npos ? std::string() : address.substr(0, at);
}

std::string HostOf(const std::string &uri)
{
    const std::string address = AddressOf(uri);
    const size_t at = address.rfind('@');
    return at == std::string::npos ? address : address.substr(at + 1);
}

bool IsDialableUri(const std::string &uri)
{
    const std::string s = Trim(uri);
    if (s.empty() || HasControl(s) || s.find('?') != std::string::npos)
        return false;
    std::string inner = s;
    if (inner.front() == '<') {
        // An opening bracket needs its closing one at the very end, so text after the bracket is
        // refused.
        if (inner.back() != '>')
            return false;
        inner = inner.substr(1, inner.size() - 2);
    }
    std::string lower = inner;
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("sip:", 0) != 0 && lower.rfind("sips:", 0) != 0)
        return false;
    // Checked after the outer brackets are gone, so any bracket, quote or space still found lies
    // inside the URI.
    if (inner.find_first_of(" <>\"") != std::string::npos)
        return false;
    return !UserOf(s).empty() && !HostOf(s).empty();
}

} // namespace KavroSIP
