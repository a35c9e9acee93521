#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "real/callfacts.h"

#include <KavroSIP/export.h>

struct sip_msg;
struct sdp_media;

namespace KavroSIP::Real {
struct CodecInfo;
}

// What the network back end reads out of messages from the network: every function takes
// what re decoded and treats it as untrusted.
namespace KavroSIP::Real::SipReading {

/// The digit of an "application/dtmf-relay" body ("Signal=5\r\nDuration=160\r\n"): one of
/// 0-9, *, #, A-D; 0 when the body names none.
KVSIP_API char DtmfRelayDigit(const std::string &body);

/// Seconds a REGISTER answer grants the binding contact: its expires parameter, else the
/// answer's Expires header, else what was asked; never more than asked.
uint32_t GrantedExpires(const struct sip_msg *msg, const std::string &contact, uint32_t asked);

/// What an INVITE tells of the call and its caller.
CallFacts CallerFacts(const struct sip_msg *msg);

/// The body of a message as text; empty when it has none.
std::string Body(const struct sip_msg *msg);
/// The user part of the From URI.
std::string SenderUser(const struct sip_msg *msg);

/// The codec the far end's SDP picks for us: the first it lists of those we offer (payload
/// type, or -1, and the codec), and the payload type of its telephone events (or -1).
struct KVSIP_API CodecChoice
{
    int payloadType = -1;
    const CodecInfo *codec = nullptr;
    int eventPayloadType = -1;
};
CodecChoice ChooseCodec(const struct sdp_media *media);

/// What keeps a far end's session description from carrying the call's sound.
enum class SdpFault {
    None,
    Missing, // no body
    NotSdp, // a body of another type
    Unreadable, // SDP that does not parse
    NoAudio, // no audio stream, or one refused with port 0
    NoCodec, // no codec in common with ours
    Security, // media security (SRTP or not) other than the account's
};
/// The body's part: Missing, NotSdp or None.
SdpFault BodyFault(const struct sip_msg *msg);
/// The decoded audio stream's part (the far end's side of our media line): NoAudio, NoCodec
/// or None.
SdpFault MediaFault(const struct sdp_media *media);
/// The final answer that refuses an offer with fault: 415, 400 or 488.
uint16_t RefusalCode(SdpFault fault);
/// Short English text for the fault (a reason phrase, a log line).
const char *FaultText(SdpFault fault);

/// What a new INVITE lacks that a dialog needs ("Missing Contact", "Missing From tag",
/// "Missing Call-ID", "Bad Contact"); nullptr when it has all of it.
const char *InviteDefect(const struct sip_msg *msg);
/// The URI of a message's first Contact as "<sip:...>"; empty without one we can read.
std::string ContactOf(const struct sip_msg *msg);

/// Where a REFER sends us (its Refer-To value, "<sip:...?Replaces=...>"): the URI to call
/// and the decoded Replaces header to send with it (empty for a blind transfer). False when
/// the value names no SIP URI or either part holds characters that do not belong in a
/// header.
struct KVSIP_API ReferTarget
{
    std::string uri;
    std::string replaces;
};
KVSIP_API bool ReadReferTo(const std::string &value, ReferTarget *target);

/// The dialog a Replaces header value ("call-id;to-tag=a;from-tag=b") names, tags as the
/// receiver of the INVITE sees them. False unless all three are there.
struct KVSIP_API DialogIds
{
    std::string callId, toTag, fromTag;
};
KVSIP_API bool ReadReplaces(const std::string &value, DialogIds *ids);

/// The status code of a "message/sipfrag" body ("SIP/2.0 200 OK"); 0 when it holds none.
KVSIP_API int SipFragCode(const std::string &body);

/// Percent-encodes text for a URI header value (Refer-To's "?Replaces=").
KVSIP_API std::string UriEscaped(const std::string &text);

/// An SDES key of an SDP "a=crypto" line that we can use: suite AES_CM_128_HMAC_SHA1_80
/// or _32, one inline key of 30 bytes (master key, then salt), no MKI, no session
/// parameters.
enum class SrtpSuite { Sha1_80, Sha1_32 };
struct KVSIP_API CryptoLine
{
    uint32_t tag = 0;
    SrtpSuite suite = SrtpSuite::Sha1_80;
    std::array<uint8_t, 30> key {};
};
/// Reads the value of a crypto attribute ("1 AES_CM_128_HMAC_SHA1_80 inline:<key>[|2^31]");
/// false for a line we cannot use.
KVSIP_API bool ReadCryptoLine(const std::string &value, CryptoLine *line);
/// The suite's name on the wire.
const char *SrtpSuiteName(SrtpSuite suite);

/// The first audio stream of an SDP body: its transport profile ("RTP/AVP", "RTP/SAVP",
/// empty without one) and the crypto lines of it we can use, in the order given.
struct KVSIP_API AudioSecurity
{
    std::string profile;
    std::vector<CryptoLine> crypto;
};
KVSIP_API AudioSecurity ReadAudioSecurity(const std::string &sdp);

/// Whether a dialog-info document ("application/dialog-info+xml", the body of a NOTIFY
/// for Event "dialog") shows its user on a call: 1 when one of its dialogs is "confirmed"
/// (answered), 2 when its live dialogs only ring or are being set up, 0 when all are
/// "terminated" or there are none, -1 when the body is no such document.
KVSIP_API int DialogState(const std::string &body);

/// Decodes data as a SIP message and runs every reader above over it, its body also as an
/// SDP offer; false when data is no SIP message. For the fuzz target.
KVSIP_API bool ReadAll(const uint8_t *data, size_t size);

} // namespace KavroSIP::Real::SipReading
