#include "real/sipreading.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include <re.h>

#include "real/media/audiostream.h"

namespace KavroSIP::Real::SipReading {

namespace {

std::string Text(const struct pl &text)
{
    return std::string(text.p ? text.p : "", text.l);
}

} // namespace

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
            if (sip_addr_decode(&addr, &hdr->val) || pl_strcmp(&addr.auri, s->contact->c_str()))
                return false;
            if (!msg_param_decode(&addr.params, "expires", &value)) {
                s->found = true;
                s->value = pl_u32(&value);
            }
            return true;
        },
        &search);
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
    return std::string(reinterpret_cast<const char *>(mbuf_buf(msg->mb)), mbuf_get_left(msg->mb));
}

std::string SenderUser(const struct sip_msg *msg)
{
    return Text(msg->from.uri.user);
}

CodecChoice ChooseCodec(const struct sdp_media *media)
{
    CodecChoice choice;
    for (struct le *le = list_head(sdp_media_format_lst(media, false)); le; le = le->next) {
        const auto *format = static_cast<const struct sdp_format *>(le->data);
        if (!format->name)
            continue;
        const bool ulaw = strcasecmp(format->name, "PCMU") == 0;
        if (choice.payloadType < 0 && (ulaw || strcasecmp(format->name, "PCMA") == 0)) {
            choice.payloadType = format->pt;
            choice.alaw = !ulaw;
        } else if (choice.eventPayloadType < 0 && strcasecmp(format->name, telev_rtpfmt) == 0) {
            choice.eventPayloadType = format->pt;
        }
    }
    return choice;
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
    mem_deref(mb);
    if (!decoded)
        return false;
    (void)DtmfRelayDigit(Body(msg));
    (void)GrantedExpires(msg, "sip:1001@127.0.0.1:5060", 3600);
    (void)CallerFacts(msg);
    (void)SenderUser(msg);
    // The body as the far end's offer, against what our calls offer.
    struct sa local;
    sa_set_str(&local, "127.0.0.1", 0);
    struct sdp_session *sdp = nullptr;
    struct sdp_media *media = nullptr;
    if (sdp_session_alloc(&sdp, &local) == 0 &&
        sdp_media_add(&media, sdp, "audio", 4000, "RTP/AVP") == 0 &&
        AudioStream::AddFormats(media, 101) == 0 && msg->mb &&
        sdp_decode(sdp, msg->mb, true) == 0) {
        (void)ChooseCodec(media);
        (void)sdp_media_dir(media);
    }
    mem_deref(sdp);
    mem_deref(msg);
    return true;
}

} // namespace KavroSIP::Real::SipReading
