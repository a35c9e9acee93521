/*
 * Turns header values, bodies and decoded SDP from the far end into small structs, codes and
 * faults, keeping no state between calls. The readers that fill a caller's struct parse into a
 * local first, so a false result leaves that struct as it was. For an offer, BodyFault needs only
 * the message and MediaFault the stream after sdp_decode; RefusalCode and FaultText turn either
 * result into an answer. ReadAudioSecurity works on the raw SDP text instead and passes crypto
 * lines to ReadCryptoLine. The Replaces value ReadReferTo finds has the form ReadReplaces takes.
 */
#include "real/sipreading.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

#include <re.h>

#include "real/media/audiostream.h"
#include "real/media/codecs.h"
#include "real/media/securertp.h"

namespace KavroSIP::Real::SipReading {

namespace {

// Copies the bytes, so the result outlives the buffer a pl points into. An unset pl has a null p,
// which std::string must not be given.
std::string Text(const struct pl &text)
{
    return std::string(text.p ? text.p : "", text.l);
}

std::string Trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Nothing below a space, and no DEL: such bytes would end or split a header line.
bool Printable(const std::string &text)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall
    // below 0x20 and be refused; as 195 it passes.
    return std::none_of(text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A '%' without two hex digits behind it fails the whole text, and decoded then holds only what
// came before. "%40" gives 4 * 16 + 0 = 64, the '@'.
bool PercentDecoded(const std::string &text, std::string *decoded)
{
    decoded->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded->push_back(text[i]);
            continue;
        }
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        decoded->push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

} // namespace

bool ReadReferTo(const std::string &value, ReferTarget *target)
{
    std::string uri = Trimmed(value);
    // With angle brackets the URI is what stands between them, so a display name before and
    // parameters after drop out; without them the whole value is taken.
    const size_t open = uri.find('<');
    if (open != std::string::npos) {
        const size_t close = uri.find('>', open);
        if (close == std::string::npos)
            return false;
        uri = uri.substr(open + 1, close - open - 1);
    }
    std::string headers;
    const size_t question = uri.find('?');
    if (question != std::string::npos) {
        headers = uri.substr(question + 1);
        uri.resize(question);
    }
    const bool sip = uri.compare(0, 4, "sip:") == 0 || uri.compare(0, 5, "sips:") == 0;
    if (!sip || uri.find('@') == std::string::npos || !Printable(uri) ||
        uri.find_first_of(" <>\"") != std::string::npos)
        return false;
    std::string replaces;
    size_t start = 0;
    // Names other than Replaces are passed over, and if it comes twice the last one counts. After
    // the last header start is size() + 1, which ends the loop; the empty() test covers a URI
    // without headers.
    while (start <= headers.size() && !headers.empty()) {
        const size_t end = std::min(headers.find('&', start), headers.size());
        const std::string header = headers.substr(start, end - start);
        static const char name[] = "replaces=";
        if (header.size() >= sizeof name - 1 &&
            strncasecmp(header.c_str(), name, sizeof name - 1) == 0) {
            // Checked after decoding, because "%0D%0A" is printable text until it turns into a
            // line break that would split the header.
            if (!PercentDecoded(header.substr(sizeof name - 1), &replaces) || !Printable(replaces))
                return false;
        }
        start = end + 1;
    }
    target->uri = uri;
    target->replaces = replaces;
    return true;
}

bool ReadReplaces(const std::string &value, DialogIds *ids)
{
    DialogIds read;
    size_t start = 0;
    bool first = true;
    // The first part is the Call-ID, the rest are parameters in any order. Unknown names such as
    // "early-only" are skipped, and a repeated tag takes its last value.
    while (start <= value.size()) {
        const size_t end = std::min(value.find(';', start), value.size());
        const std::string part = Trimmed(value.substr(start, end - start));
        if (first) {
            read.callId = part;
            first = false;
        } else {
            // Without '=' equals is npos: substr takes the whole part as the name and the value
            // stays empty, so a lone "to-tag" fails the check at the end.
            const size_t equals = part.find('=');
            const std::string name = Trimmed(part.substr(0, equals));
            const std::string text =
                equals == std::string::npos ? std::string() : Trimmed(part.substr(equals + 1));
            if (strcasecmp(name.c_str(), "to-tag") == 0)
                read.toTag = text;
            else if (strcasecmp(name.c_str(), "from-tag") == 0)
                read.fromTag = text;
        }
        start = end + 1;
    }
    if (read.callId.empty() || read.toTag.empty() || read.fromTag.empty())
        return false;
    *ids = read;
    return true;
}

int SipFragCode(const std::string &body)
{
    static const char version[] = "SIP/2.0 ";
    const std::string text = Trimmed(body.substr(0, body.find_first_of("\r\n")));
    // sizeof counts the closing null, so version is 9 bytes for 8 characters: the code sits at 8
    // to 10 and the text needs at least 11 characters.
    if (text.compare(0, sizeof version - 1, version) != 0 || text.size() < sizeof version + 2)
        return 0;
    int code = 0;
    for (size_t i = sizeof version - 1; i < sizeof version + 2; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        code = code * 10 + (text[i] - '0');
    }
    // A further digit right after the code refuses the line: "SIP/2.0 2000" gives 0, while
    // "SIP/2.0 200" without a reason phrase gives 200.
    if (text.size() > sizeof version + 2 && text[sizeof version + 2] != ' ')
        return 0;
    return code >= 100 && code < 700 ? code : 0;
}

std::string UriEscaped(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Unsigned, so that c >> 4 stays within 0 to 15 as an index into hex. "a@b;to-tag=1" becomes
    // "a%40b%3Bto-tag%3D1".
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("-_.!~*'()", c)) {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            escaped.push_back(hex[c >> 4]);
            escaped.push_back(hex[c & 15]);
        }
    }
    return escaped;
}

char DtmfRelayDigit(const std::string &body)
{
    static const char key[] = "Signal=";
    const size_t at = body.find(key);
    if (at == std::string::npos)
        return 0;
    size_t p = at + sizeof key - 1;
    while (p < body.size() && (body[p] == ' ' || body[p] == '\t'))
        ++p;
    if (p >= body.size())
        return 0;
    const char digit = static_cast<char>(std::toupper(static_cast<unsigned char>(body[p])));
    return digit != 0 && std::strchr("0123456789*#ABCD", digit) ? digit : 0;
}

uint32_t GrantedExpires(const struct sip_msg *msg, const std::string &contact, uint32_t asked)
{
    struct Search
    {
        const std::string *contact;
        bool found = false;
        uint32_t value = 0;
    } search { &contact };
    sip_msg_hdr_apply(
        msg, true, SIP_HDR_CONTACT,
        [](const struct sip_hdr *hdr, const struct sip_msg *, void *arg) {
            auto *s = static_cast<Search *>(arg);
            struct sip_addr addr;
            struct pl value;
            // An answer may also list the user's bindings from other devices, so only the Contact
            // whose URI equals ours counts; one that does not decode is passed over.
            if (sip_addr_decode(&addr, &hdr->val) || pl_strcmp(&addr.auri, s->contact->c_str()))
                return false;
            if (!msg_param_decode(&addr.params, "expires", &value)) {
                s->found = true;
                s->value = pl_u32(&value);
            }
            // Ends the walk at our binding even when it has no expires parameter; found then stays
            // false and the Expires header below decides.
            return true;
        },
        &search);
    // With 3600 asked, a grant of 600 gives 600 and one of 7200 gives 3600.
    if (search.found)
        return std::min(search.value, asked);
    if (pl_isset(&msg->expires))
        return std::min(pl_u32(&msg->expires), asked);
    return asked;
}

CallFacts CallerFacts(const struct sip_msg *msg)
{
    CallFacts facts;
    facts.callId = Text(msg->callid);
    facts.localUri = Text(msg->to.auri);
    facts.remoteUri = Text(msg->from.auri);
    facts.remoteDisplay = Text(msg->from.dname);
    facts.remoteTag = Text(msg->from.tag);
    const struct sip_hdr *agent = sip_msg_hdr(msg, SIP_HDR_USER_AGENT);
    if (agent)
        facts.userAgent = Text(agent->val);
    return facts;
}

std::string Body(const struct sip_msg *msg)
{
    if (!msg->mb)
        return {};
    // Takes what lies between the buffer's current position and its end, so pos must stand behind
    // the headers; reading here does not move it.
    return std::string(reinterpret_cast<const char *>(mbuf_buf(msg->mb)), mbuf_get_left(msg->mb));
}

std::string SenderUser(const struct sip_msg *msg)
{
    return Text(msg->from.uri.user);
}

CodecChoice ChooseCodec(const struct sdp_media *media)
{
    CodecChoice choice;
    const std::vector<const CodecInfo *> offered = Codecs::Offered();
    // Walks the far end's formats (false asks for the remote list) in its order, so its preference
    // wins over ours: if it lists 8 before 0 and we offer both codecs, payloadType becomes 8.
    for (struct le *le = list_head(sdp_media_format_lst(media, false)); le; le = le->next) {
        const auto *format = static_cast<const struct sdp_format *>(le->data);
        if (!format->name)
            continue;
        const CodecInfo *codec = Codecs::Find(format->name, format->srate);
        // Offered codecs are matched by address, so Find and Offered must hand out the same
        // CodecInfo objects. Once payloadType is set, later codecs fall through to the event test
        // and change nothing.
        if (choice.payloadType < 0 && codec &&
            std::find(offered.begin(), offered.end(), codec) != offered.end()) {
            choice.payloadType = format->pt;
            choice.codec = codec;
        } else if (choice.eventPayloadType < 0 && strcasecmp(format->name, telev_rtpfmt) == 0) {
            choice.eventPayloadType = format->pt;
        }
    }
    return choice;
}

SdpFault BodyFault(const struct sip_msg *msg)
{
    // An empty body is Missing before its type is looked at, so a Content-Type without content
    // does not count as NotSdp.
    if (!msg || !msg->mb || mbuf_get_left(msg->mb) == 0)
        return SdpFault::Missing;
    return msg_ctype_cmp(&msg->ctyp, "application", "sdp") ? SdpFault::None : SdpFault::NotSdp;
}

SdpFault MediaFault(const struct sdp_media *media)
{
    // re leaves the port at 0 when the far end refused the stream or listed no audio.
    if (!media || sdp_media_rport(media) == 0)
        return SdpFault::NoAudio;
    // Telephone events alone are not enough: they set only eventPayloadType, so a stream listing
    // nothing else is NoCodec.
    return ChooseCodec(media).payloadType < 0 ? SdpFault::NoCodec : SdpFault::None;
}

uint16_t RefusalCode(SdpFault fault)
{
    switch (fault) {
    case SdpFault::NotSdp:
        return 415;
    case SdpFault::Unreadable:
        return 400;
    // Takes Missing, NoAudio, NoCodec and Security, but None as well, so call this only once there
    // is a fault.
    default:
        return 488;
    }
}

const char *FaultText(SdpFault fault)
{
    switch (fault) {
    case SdpFault::None:
        return "OK";
    case SdpFault::Missing:
        return "No SDP";
    case SdpFault::NotSdp:
        return "Unsupported Media Type";
    case SdpFault::Unreadable:
        return "Malformed SDP";
    case SdpFault::NoAudio:
        return "No Audio Stream";
    case SdpFault::NoCodec:
        return "No Common Codec";
    case SdpFault::Security:
        return "Media Security Differs";
    }
    return "Not Acceptable Here";
}

const char *InviteDefect(const struct sip_msg *msg)
{
    if (!pl_isset(&msg->callid))
        return "Missing Call-ID";
    if (!pl_isset(&msg->from.tag))
        return "Missing From tag";
    const struct sip_hdr *contact = sip_msg_hdr(msg, SIP_HDR_CONTACT);
    if (!contact)
        return "Missing Contact";
    struct sip_addr address;
    if (sip_addr_decode(&address, &contact->val) != 0 || !pl_isset(&address.auri))
        return "Bad Contact";
    return nullptr;
}

std::string ContactOf(const struct sip_msg *msg)
{
    const struct sip_hdr *contact = msg ? sip_msg_hdr(msg, SIP_HDR_CONTACT) : nullptr;
    struct sip_addr address;
    if (!contact || sip_addr_decode(&address, &contact->val) != 0)
        return {};
    const std::string uri = Text(address.auri);
    // A '<' or '>' inside the URI would end the bracketed form early, so such a Contact is given
    // up rather than repaired.
    if (uri.empty() || !Printable(uri) || uri.find_first_of("<>") != std::string::npos)
        return {};
    return "<" + uri + ">";
}

namespace {

std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        const size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

bool AllDigits(const std::string &text)
{
    // all_of is true for an empty text, so that case is refused by itself; Lifetime relies on it
    // for a bare "2^".
    return !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A key's lifetime: a packet count or a power of two ("2^31").
bool Lifetime(const std::string &text)
{
    return AllDigits(text.compare(0, 2, "2^") == 0 ? text.substr(2) : text);
}

// Exactly the 40 base64 characters of 30 bytes; nothing else is a key of our suites.
bool InlineKey(const std::string &text, std::array<uint8_t, 30> *key)
{
    constexpr size_t Encoded = 40;
    if (text.size() != Encoded || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
        }))
        return false;
    uint8_t decoded[32] = {};
    // Goes in as the room in decoded and comes back as the bytes written, which must be 30: 40
    // characters of 6 bits are 240 bits.
    size_t size = sizeof decoded;
    if (base64_decode(text.data(), text.size(), decoded, &size) != 0 || size != key->size())
        return false;
    std::copy(decoded, decoded + key->size(), key->begin());
    return true;
}

} // namespace

bool ReadCryptoLine(const std::string &value, CryptoLine *line)
{
    // Session parameters (unencrypted or unauthenticated SRTP, key derivation) are not
    // taken: a line that asks for them is not for us.
    const std::vector<std::string> words = Words(value);
    // At most nine digits keep the tag at 999999999 or less, so stoul cannot throw and the value
    // fits 32 bits.
    if (words.size() != 3 || !AllDigits(words[0]) || words[0].size() > 9)
        return false;
    CryptoLine read;
    read.tag = static_cast<uint32_t>(std::stoul(words[0]));
    if (words[1] == SrtpSuiteName(SrtpSuite::Sha1_80))
        read.suite = SrtpSuite::Sha1_80;
    else if (words[1] == SrtpSuiteName(SrtpSuite::Sha1_32))
        read.suite = SrtpSuite::Sha1_32;
    else
        return false;
    static const std::string Inline = "inline:";
    const std::string &params = words[2];
    // One key only: several (";") come with key indexes (MKI), which we do not speak.
    if (params.compare(0, Inline.size(), Inline) != 0 || params.find(';') != std::string::npos)
        return false;
    std::vector<std::string> parts;
    size_t at = Inline.size();
    for (;;) {
        // Splits at '|': "KEY|2^31" gives two parts, "KEY|2^31|1:4" three, which is refused below.
        // Empty pieces are kept, so "KEY|" fails the lifetime test.
        const size_t bar = params.find('|', at);
        parts.push_back(params.substr(at, bar == std::string::npos ? bar : bar - at));
        if (bar == std::string::npos)
            break;
        at = bar + 1;
    }
    if (parts.size() > 2 || !InlineKey(parts[0], &read.key))
        return false;
    if (parts.size() == 2 && !Lifetime(parts[1]))
        return false; // also an MKI ("1:4") in its place
    *line = read;
    return true;
}

const char *SrtpSuiteName(SrtpSuite suite)
{
    return suite == SrtpSuite::Sha1_32 ? "AES_CM_128_HMAC_SHA1_32" : "AES_CM_128_HMAC_SHA1_80";
}

AudioSecurity ReadAudioSecurity(const std::string &sdp)
{
    AudioSecurity security;
    bool inAudio = false;
    size_t at = 0;
    while (at < sdp.size()) {
        size_t end = sdp.find('\n', at);
        if (end == std::string::npos)
            end = sdp.size();
        std::string line = sdp.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 2, "m=") == 0) {
            if (inAudio)
                break; // only the first audio stream
            const std::vector<std::string> words = Words(line.substr(2));
            // "m=audio 4000 RTP/SAVP 0 8" has the profile as its third word. Another kind of
            // stream leaves inAudio false, so its crypto lines are skipped, as are those above the
            // first m= line.
            inAudio = words.size() >= 3 && words[0] == "audio";
            if (inAudio)
                security.profile = words[2];
        } else if (inAudio && line.compare(0, 9, "a=crypto:") == 0) {
            CryptoLine crypto;
            // An unusable line is dropped silently, so a profile of "RTP/SAVP" can come with an
            // empty crypto list.
            if (ReadCryptoLine(line.substr(9), &crypto))
                security.crypto.push_back(crypto);
        }
    }
    return security;
}

int DialogState(const std::string &body)
{
    if (body.find("<dialog-info") == std::string::npos)
        return -1;
    static const std::string Open = "<state", Close = "</state>";
    int found = 0;
    // Looks for the tags as plain text. The first "confirmed" decides at once; another live state
    // such as "early" only sets 2 and the scan goes on, because a confirmed dialog may follow.
    for (size_t at = body.find(Open); at != std::string::npos; at = body.find(Open, at + 1)) {
        // "<state>" or "<state event=...>", not "<states...>".
        const size_t tagEnd = body.find('>', at);
        const char next = at + Open.size() < body.size() ? body[at + Open.size()] : '\0';
        if (tagEnd == std::string::npos || (next != '>' && next != ' '))
            continue;
        const size_t end = body.find(Close, tagEnd);
        if (end == std::string::npos)
            return -1;
        const std::string text = body.substr(tagEnd + 1, end - tagEnd - 1);
        const size_t first = text.find_first_not_of(" \t\r\n");
        const std::string state = first == std::string::npos
            ? std::string()
            : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
        if (state == "confirmed")
            return 1;
        if (state != "terminated")
            found = 2;
    }
    return found;
}

bool ReadAll(const uint8_t *data, size_t size)
{
    struct mbuf *mb = mbuf_alloc(size ? size : 1);
    if (!mb)
        return false;
    mbuf_write_mem(mb, data, size);
    mb->pos = 0;
    struct sip_msg *msg = nullptr;
    const bool decoded = sip_msg_decode(&msg, mb) == 0;
    // The decoded message holds its own reference to the buffer, which is why msg->mb can still be
    // used further down.
    mem_deref(mb);
    if (!decoded)
        return false;
    (void)DtmfRelayDigit(Body(msg));
    (void)GrantedExpires(msg, "sip:1001@127.0.0.1:5060", 3600);
    (void)CallerFacts(msg);
    (void)SenderUser(msg);
    (void)InviteDefect(msg);
    (void)ContactOf(msg);
    (void)BodyFault(msg);
    ReferTarget target;
    if (const struct sip_hdr *referTo = sip_msg_hdr(msg, SIP_HDR_REFER_TO))
        (void)ReadReferTo(Text(referTo->val), &target);
    DialogIds ids;
    if (const struct sip_hdr *replaces = sip_msg_hdr(msg, SIP_HDR_REPLACES))
        (void)ReadReplaces(Text(replaces->val), &ids);
    (void)ReadReplaces(target.replaces, &ids);
    (void)SipFragCode(Body(msg));
    (void)DialogState(Body(msg));
    const AudioSecurity security = ReadAudioSecurity(Body(msg));
    (void)SecureRtp::Decide(security, true, true, {});
    (void)SecureRtp::Decide(security, true, false, security.crypto);
    // The body as the far end's offer, against what our calls offer.
    struct sa local;
    sa_set_str(&local, "127.0.0.1", 0);
    struct sdp_session *sdp = nullptr;
    struct sdp_media *media = nullptr;
    // Each step needs the one before, and the chain stops at the first failure; mem_deref below
    // copes with an sdp that is still null.
    if (sdp_session_alloc(&sdp, &local) == 0 &&
        sdp_media_add(&media, sdp, "audio", 4000, "RTP/AVP") == 0 &&
        AudioStream::AddFormats(media, 101) == 0 && msg->mb &&
        sdp_decode(sdp, msg->mb, true) == 0) {
        (void)MediaFault(media);
        (void)sdp_media_dir(media);
    }
    mem_deref(sdp);
    mem_deref(msg);
    return true;
}

} // namespace KavroSIP::Real::SipReading
