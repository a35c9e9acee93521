#include "real/media/audiostream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

#include <re.h>
#include <rem.h>

#include "KavroSIP/audioio.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

constexpr size_t FrameSamples = 160; // 20 ms at 8 kHz
constexpr uint64_t FrameMilliseconds = 20;

} // namespace

struct AudioStream::Hooks
{
    static void Rtp(const struct sa *, const struct rtp_header *header, struct mbuf *mb, void *arg)
    {
        static_cast<AudioStream *>(arg)->Received(*header, mb);
    }
    static void Tick(void *arg) { static_cast<AudioStream *>(arg)->Tick(); }
};

AudioStream::AudioStream(IAudioIo &audio)
    : m_audio(audio)
    , m_timer(new tmr)
    , m_remote(new sa)
{
    tmr_init(m_timer);
    sa_init(m_remote, AF_UNSPEC);
    m_timestamp = rand_u32();
}

AudioStream::~AudioStream()
{
    Stop();
    delete m_timer;
    delete m_remote;
    mem_deref(m_media);
    mem_deref(m_rtp);
    mem_deref(m_sendEvents);
    mem_deref(m_receiveEvents);
}

int AudioStream::Open(struct sdp_session *sdp, const struct sa &local, uint16_t first,
    uint16_t count, uint8_t eventPayloadType)
{
    // RTP takes an even port and RTCP the odd one above it.
    const uint16_t low = first ? first : 1024;
    const uint16_t high =
        first ? static_cast<uint16_t>(std::min<uint32_t>(first + count, 65535)) : 65535;
    int err = rtp_listen(&m_rtp, IPPROTO_UDP, &local, low, high, true, &Hooks::Rtp, nullptr, this);
    if (err)
        return err;
    err = sdp_media_add(&m_media, sdp, "audio", sa_port(rtp_local(m_rtp)), "RTP/AVP");
    if (err)
        return err;
    err |= sdp_format_add(
        nullptr, m_media, false, "0", "PCMU", 8000, 1, nullptr, nullptr, nullptr, false, nullptr);
    err |= sdp_format_add(
        nullptr, m_media, false, "8", "PCMA", 8000, 1, nullptr, nullptr, nullptr, false, nullptr);
    if (eventPayloadType) {
        const std::string id = std::to_string(eventPayloadType);
        err |= sdp_format_add(nullptr, m_media, false, id.c_str(), telev_rtpfmt, 8000, 1, nullptr,
            nullptr, nullptr, false, "0-15");
        err |= telev_alloc(&m_sendEvents, FrameMilliseconds);
        err |= telev_alloc(&m_receiveEvents, FrameMilliseconds);
    }
    err |= sdp_media_set_lattr(m_media, true, "ptime", "%u", unsigned(FrameMilliseconds));
    return err;
}

int AudioStream::AddFormats(struct sdp_media *media, uint8_t eventPayloadType)
{
    int err = sdp_format_add(
        nullptr, media, false, "0", "PCMU", 8000, 1, nullptr, nullptr, nullptr, false, nullptr);
    err |= sdp_format_add(
        nullptr, media, false, "8", "PCMA", 8000, 1, nullptr, nullptr, nullptr, false, nullptr);
    if (eventPayloadType) {
        const std::string id = std::to_string(eventPayloadType);
        err |= sdp_format_add(nullptr, media, false, id.c_str(), telev_rtpfmt, 8000, 1, nullptr,
            nullptr, nullptr, false, "0-15");
    }
    return err;
}

void AudioStream::Update()
{
    const SipReading::CodecChoice choice = SipReading::ChooseCodec(m_media);
    m_payloadType = choice.payloadType;
    m_alaw = choice.alaw;
    m_eventPayloadType = m_sendEvents ? choice.eventPayloadType : -1;
    *m_remote = *sdp_media_raddr(m_media);
    const enum sdp_dir dir = sdp_media_dir(m_media);
    const bool usable = m_payloadType >= 0 && sa_isset(m_remote, SA_ALL);
    m_send = usable && (dir & SDP_SENDONLY);
    m_receive = usable && (dir & SDP_RECVONLY);
    if (m_send && !tmr_isrunning(m_timer)) {
        m_nextTick = tmr_jiffies() + FrameMilliseconds;
        tmr_start(m_timer, FrameMilliseconds, &Hooks::Tick, this);
    } else if (!m_send) {
        tmr_cancel(m_timer);
    }
}

void AudioStream::SetLocalHold(bool hold)
{
    if (m_media)
        sdp_media_set_ldir(m_media, hold ? SDP_SENDONLY : SDP_SENDRECV);
}

bool AudioStream::RemoteHolds() const
{
    if (!m_media)
        return false;
    // re keeps the far end's direction as seen from this side: "sendonly" there reads
    // as receive-only here.
    const enum sdp_dir remote = sdp_media_rdir(m_media);
    return remote == SDP_RECVONLY || remote == SDP_INACTIVE;
}

void AudioStream::Stop()
{
    tmr_cancel(m_timer);
    m_send = m_receive = false;
}

const char *AudioStream::CodecName() const
{
    if (m_payloadType < 0)
        return "";
    return m_alaw ? "PCMA/8000/1" : "PCMU/8000/1";
}

bool AudioStream::SendDigit(char digit)
{
    const int code = telev_digit2code(digit);
    if (m_eventPayloadType < 0 || code < 0)
        return false;
    return telev_send(m_sendEvents, code, false) == 0 && telev_send(m_sendEvents, code, true) == 0;
}

void AudioStream::Received(const struct rtp_header &header, struct mbuf *payload)
{
    if (!m_receive)
        return;
    if (m_eventPayloadType >= 0 && header.pt == m_eventPayloadType) {
        int event = 0;
        bool end = false;
        // A digit is reported once, when its first packet arrives.
        if (telev_recv(m_receiveEvents, payload, &event, &end) == 0 && !end && m_digitHandler) {
            const int digit = telev_code2digit(event);
            if (digit > 0)
                m_digitHandler(static_cast<char>(digit));
        }
        return;
    }
    if (header.pt != m_payloadType)
        return;
    int16_t samples[FrameSamples * 4];
    size_t count = 0;
    while (mbuf_get_left(payload) > 0 && count < sizeof samples / sizeof samples[0]) {
        const uint8_t byte = mbuf_read_u8(payload);
        samples[count++] = m_alaw ? g711_alaw2pcm(byte) : g711_ulaw2pcm(byte);
    }
    m_audio.Play(samples, count);
}

void AudioStream::Tick()
{
    // Keep the 20 ms cadence over the long run even when a tick comes late.
    m_nextTick += FrameMilliseconds;
    const uint64_t now = tmr_jiffies();
    tmr_start(m_timer, m_nextTick > now ? m_nextTick - now : 0, &Hooks::Tick, this);
    if (!m_send)
        return;
    if (m_eventPayloadType >= 0 && SendEvent())
        return; // the event takes this frame's place
    int16_t samples[FrameSamples];
    m_audio.Capture(samples, FrameSamples); // taken even when muted, to keep the device's pace
    if (m_muted)
        std::fill(std::begin(samples), std::end(samples), int16_t(0));
    struct mbuf *mb = mbuf_alloc(RTP_HEADER_SIZE + FrameSamples);
    if (!mb)
        return;
    mb->pos = mb->end = RTP_HEADER_SIZE;
    for (int16_t sample : samples)
        mbuf_write_u8(mb, m_alaw ? g711_pcm2alaw(sample) : g711_pcm2ulaw(sample));
    mb->pos = RTP_HEADER_SIZE;
    rtp_send(m_rtp, m_remote, false, false, static_cast<uint8_t>(m_payloadType), m_timestamp, mb);
    m_timestamp += FrameSamples;
    mem_deref(mb);
}

bool AudioStream::SendEvent()
{
    struct mbuf *mb = mbuf_alloc(RTP_HEADER_SIZE + 16);
    if (!mb)
        return false;
    mb->pos = mb->end = RTP_HEADER_SIZE;
    bool marker = false;
    const bool pending = telev_poll(m_sendEvents, &marker, mb) == 0;
    if (pending) {
        // Every packet of one event carries the timestamp of its start.
        if (marker)
            m_eventTimestamp = m_timestamp;
        mb->pos = RTP_HEADER_SIZE;
        rtp_send(m_rtp, m_remote, false, marker, static_cast<uint8_t>(m_eventPayloadType),
            m_eventTimestamp, mb);
        m_timestamp += FrameSamples;
    }
    mem_deref(mb);
    return pending;
}

} // namespace KavroSIP::Real
