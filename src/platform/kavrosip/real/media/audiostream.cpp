#include "real/media/audiostream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

#include <re.h>
#include <rem.h>

#include "KavroSIP/audioio.h"
#include "real/media/calltaps.h"
#include "real/media/codecs.h"
#include "real/media/framecoder.h"
#include "real/media/jitterbuffer.h"
#include "real/media/securertp.h"
#include "real/media/voiceprocessing.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

constexpr size_t FrameSamples = 160; // 20 ms at 8 kHz
constexpr uint64_t FrameMilliseconds = 20;
// The longest Opus packet (120 ms) at our rate.
constexpr size_t MaxPacketSamples = 960;
// RFC 3389's static payload type, and how often a silence's noise level is told again.
constexpr uint8_t ComfortNoisePayloadType = 13;
constexpr unsigned SilenceUpdateFrames = 25; // 500 ms
// A far end without comfort noise hears nothing while we are silent; a silent frame this
// often keeps it from taking the call for one whose other end went away (calls end after
// 30 s without media, ours among them).
constexpr unsigned SilenceKeepAliveFrames = 250; // 5 s

// The level of a silent frame as comfort noise tells it: its power in -dBov, 0 to 127.
uint8_t NoiseLevel(const int16_t *samples, size_t count)
{
    double power = 0;
    for (size_t i = 0; i < count; ++i)
        power += double(samples[i]) * samples[i];
    power /= double(count) * 32768.0 * 32768.0;
    if (power <= 0)
        return 127;
    const double dbov = -10.0 * std::log10(power);
    return static_cast<uint8_t>(std::clamp(dbov, 0.0, 127.0));
}

const struct sdp_format *FormatOf(const struct list *formats, int payloadType)
{
    for (struct le *le = list_head(formats); le; le = le->next) {
        const auto *format = static_cast<const struct sdp_format *>(le->data);
        if (format->pt == payloadType)
            return format;
    }
    return nullptr;
}

} // namespace

struct AudioStream::Hooks
{
    static void Rtp(const struct sa *, const struct rtp_header *header, struct mbuf *mb, void *arg)
    {
        static_cast<AudioStream *>(arg)->Received(*header, mb);
    }
    static void Tick(void *arg) { static_cast<AudioStream *>(arg)->Tick(); }
};

AudioStream::AudioStream(IAudioIo &audio, uint64_t call, bool srtpRequired)
    : AudioStream(audio, call, srtpRequired, VoiceSettings())
{
}

AudioStream::AudioStream(
    IAudioIo &audio, uint64_t call, bool srtpRequired, const VoiceSettings &voice)
    : m_audio(audio)
    , m_call(call)
    , m_coder(std::make_unique<FrameCoder>())
    , m_secure(std::make_unique<SecureRtp>(srtpRequired, call))
    , m_voice(std::make_unique<VoiceProcessing>(voice))
    , m_jitter(std::make_unique<JitterBuffer>(voice.jitterBuffer))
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
    m_secure.reset(); // its guards sit on the RTP sockets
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
    err = m_secure->Attach(m_rtp);
    if (err)
        return err;
    err = sdp_media_add(&m_media, sdp, "audio", sa_port(rtp_local(m_rtp)), m_secure->Profile());
    if (err)
        return err;
    // Where SRTP is required an RTP/AVP offer with keys is taken too.
    if (m_secure->Required())
        err = sdp_media_set_alt_protos(m_media, 1, "RTP/AVP");
    err |= m_secure->Offer(m_media);
    if (err)
        return err;
    err = AddFormats(m_media, eventPayloadType, m_voice->Settings().comfortNoise);
    if (eventPayloadType) {
        err |= telev_alloc(&m_sendEvents, FrameMilliseconds);
        err |= telev_alloc(&m_receiveEvents, FrameMilliseconds);
    }
    err |= sdp_media_set_lattr(m_media, true, "ptime", "%u", unsigned(FrameMilliseconds));
    return err;
}

int AudioStream::AddFormats(struct sdp_media *media, uint8_t eventPayloadType, bool comfortNoise)
{
    int err = 0;
    for (const CodecInfo *codec : Codecs::Offered()) {
        const int type = codec->payloadType >= 0
            ? codec->payloadType
            : Codecs::DynamicPayloadType(codec->codec, eventPayloadType);
        const std::string id = std::to_string(type);
        err |= sdp_format_add(nullptr, media, false, id.c_str(), codec->encoding, codec->clock,
            codec->channels, nullptr, nullptr, nullptr, false, codec->parameters);
    }
    if (eventPayloadType) {
        const std::string id = std::to_string(eventPayloadType);
        err |= sdp_format_add(nullptr, media, false, id.c_str(), telev_rtpfmt, 8000, 1, nullptr,
            nullptr, nullptr, false, "0-15");
    }
    if (comfortNoise) {
        const std::string id = std::to_string(ComfortNoisePayloadType);
        err |= sdp_format_add(nullptr, media, false, id.c_str(), "CN", 8000, 1, nullptr, nullptr,
            nullptr, false, nullptr);
    }
    return err;
}

bool AudioStream::TakeOffer(const std::string &sdp)
{
    return m_secure->TakeOffer(m_media, sdp);
}

bool AudioStream::TakeAnswer(const std::string &sdp)
{
    return m_secure->TakeAnswer(sdp);
}

void AudioStream::Update(bool send)
{
    const SipReading::CodecChoice choice = SipReading::ChooseCodec(m_media);
    m_payloadType = choice.payloadType;
    m_codec = choice.codec;
    m_eventPayloadType = m_sendEvents ? choice.eventPayloadType : -1;
    m_farEndComfortNoise = m_voice->Settings().comfortNoise && sdp_media_rformat(m_media, "CN");
    *m_remote = *sdp_media_raddr(m_media);
    const enum sdp_dir dir = sdp_media_dir(m_media);
    const bool usable = m_rtp && m_payloadType >= 0 && sa_isset(m_remote, SA_ALL);
    m_send = send && usable && (dir & SDP_SENDONLY);
    const bool wasReceiving = m_receive;
    m_receive = usable && (dir & SDP_RECVONLY);
    if (m_receive && !wasReceiving)
        m_heardAt = tmr_jiffies(); // the far end has the whole time-out from now
    // What was held before receiving stopped is stale once it starts again.
    if (!m_receive)
        m_jitter->Reset();
    if ((m_send || m_receive) && !tmr_isrunning(m_timer)) {
        m_nextTick = tmr_jiffies() + FrameMilliseconds;
        tmr_start(m_timer, FrameMilliseconds, &Hooks::Tick, this);
    } else if (!m_send && !m_receive) {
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

void AudioStream::Close()
{
    Stop();
    m_secure->Detach(); // its guards sit on the sockets
    m_rtp = static_cast<struct rtp_sock *>(mem_deref(m_rtp));
}

const char *AudioStream::CodecName() const
{
    return m_codec ? m_codec->name : "";
}

bool AudioStream::SendDigit(char digit)
{
    const int code = telev_digit2code(digit);
    if (m_eventPayloadType < 0 || code < 0)
        return false;
    return telev_send(m_sendEvents, code, false) == 0 && telev_send(m_sendEvents, code, true) == 0;
}

uint64_t AudioStream::SilentMs() const
{
    // A far end holding us may send nothing at all.
    if (!m_receive || RemoteHolds())
        return 0;
    const uint64_t now = tmr_jiffies();
    return now > m_heardAt ? now - m_heardAt : 0;
}

void AudioStream::Received(const struct rtp_header &header, struct mbuf *payload)
{
    if (!m_receive)
        return;
    m_heardAt = tmr_jiffies();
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
    // Another source (the far end restarted its stream): its timestamps are its own.
    if (header.ssrc != m_receivedSsrc) {
        m_receivedSsrc = header.ssrc;
        m_jitter->Reset();
    }
    // The far end sends with the types of our SDP; a far end that keeps its own numbers
    // is understood as well.
    const struct sdp_format *format = sdp_media_lformat(m_media, header.pt);
    if (!format)
        format = FormatOf(sdp_media_format_lst(m_media, false), header.pt);
    if (header.pt == ComfortNoisePayloadType || (format && !strcasecmp(format->name, "CN"))) {
        // Its first byte is the noise level; a spectrum after it is left to white noise.
        if (mbuf_get_left(payload) > 0)
            m_jitter->PutNoise(header.ts, mbuf_read_u8(payload) & 0x7f, tmr_jiffies());
        return;
    }
    const CodecInfo *codec = format ? Codecs::Find(format->name, format->srate) : nullptr;
    if (!codec)
        return;
    int16_t samples[MaxPacketSamples];
    const size_t count = m_coder->Decode(*codec, payload, samples, MaxPacketSamples);
    if (!count)
        return;
    m_jitter->Put(header.ts, codec->clock, samples, count, tmr_jiffies());
}

void AudioStream::PlayOut()
{
    int16_t frame[FrameSamples];
    if (!m_jitter->Get(frame))
        return;
    m_voice->Played(frame, FrameSamples);
    m_audio.Play(frame, FrameSamples);
    CallTaps::Received(m_call, frame, FrameSamples);
}

void AudioStream::Tick()
{
    // Keep the 20 ms cadence over the long run even when a tick comes late.
    m_nextTick += FrameMilliseconds;
    const uint64_t now = tmr_jiffies();
    tmr_start(m_timer, m_nextTick > now ? m_nextTick - now : 0, &Hooks::Tick, this);
    // The far end's frame first: the echo canceller hears it before the microphone's.
    if (m_receive)
        PlayOut();
    if (m_send)
        SendFrame();
}

void AudioStream::SendFrame()
{
    if (m_eventPayloadType >= 0 && SendEvent())
        return; // the event takes this frame's place
    int16_t samples[FrameSamples];
    m_audio.Capture(samples, FrameSamples); // taken even when muted, to keep the device's pace
    // The echo canceller learns from every frame, muted or not.
    bool speech = m_voice->Captured(samples);
    if (m_muted) {
        std::fill(std::begin(samples), std::end(samples), int16_t(0));
        speech = !m_voice->Settings().silenceDetection;
    }
    // Tones and files the call plays go out whatever the microphone hears.
    if (CallTaps::MixSources(m_call, samples, FrameSamples))
        speech = true;
    CallTaps::Sent(m_call, samples, FrameSamples);
    if (!speech) {
        SendSilence(samples);
        m_timestamp += m_codec->clockPerFrame;
        return;
    }
    // The first packet after a silence starts a talkspurt.
    if (SendFrame(samples, m_silent))
        m_silent = false;
    m_timestamp += m_codec->clockPerFrame;
}

void AudioStream::SendSilence(const int16_t *frame)
{
    const bool starts = !m_silent;
    m_silent = true;
    m_silentFrames = starts ? 0 : m_silentFrames + 1;
    if (!m_farEndComfortNoise) {
        if (!starts && m_silentFrames % SilenceKeepAliveFrames == 0) {
            const int16_t silence[FrameSamples] = {};
            SendFrame(silence, false);
        }
        return;
    }
    if (!starts && m_silentFrames % SilenceUpdateFrames != 0)
        return;
    struct mbuf *mb = mbuf_alloc(RTP_HEADER_SIZE + 1);
    if (!mb)
        return;
    mb->pos = mb->end = RTP_HEADER_SIZE;
    // What the microphone hears while silent: the level the far end's noise copies.
    mbuf_write_u8(mb, NoiseLevel(frame, FrameSamples));
    mb->pos = RTP_HEADER_SIZE;
    SendPacket(ComfortNoisePayloadType, false, mb);
    mem_deref(mb);
}

bool AudioStream::SendFrame(const int16_t *samples, bool marker)
{
    struct mbuf *mb = mbuf_alloc(RTP_HEADER_SIZE + FrameCoder::MaxPayload);
    if (!mb)
        return false;
    mb->pos = mb->end = RTP_HEADER_SIZE;
    const bool encoded = m_coder->Encode(*m_codec, samples, FrameSamples, mb);
    if (encoded) {
        mb->pos = RTP_HEADER_SIZE;
        SendPacket(static_cast<uint8_t>(m_payloadType), marker, mb);
    }
    mem_deref(mb);
    return encoded;
}

void AudioStream::SendPacket(uint8_t payloadType, bool marker, struct mbuf *mb)
{
    rtp_send(m_rtp, m_remote, false, marker, payloadType, m_timestamp, mb);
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
        m_timestamp += m_codec->clockPerFrame;
    }
    mem_deref(mb);
    return pending;
}

} // namespace KavroSIP::Real
