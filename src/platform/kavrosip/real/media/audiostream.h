#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct mbuf;
struct rtp_header;
struct rtp_sock;
struct sa;
struct sdp_media;
struct sdp_session;
struct telev;
struct tmr;

namespace KavroSIP {
class IAudioIo;
}

namespace KavroSIP::Real {

struct CodecInfo;
class JitterBuffer;
class FrameCoder;
class SecureRtp;
class VoiceProcessing;
struct VoiceSettings;

/// The audio of one call on the stack thread: an RTP port, G.711 (PCMU, PCMA) or Opus in
/// both directions in 20 ms packets, frames from and to the core's sound device and the
/// call's taps. What flows follows the SDP exchange: its codec, the far end's address and
/// both directions. We send with the first of our codecs the far end lists and take any of
/// them in. What arrives goes through a jitter buffer and is played on the stream's 20 ms
/// clock, which runs while either direction flows; the far end's silence is played as the
/// comfort noise it sends.
class AudioStream
{
public:
    /// call: the id of the call object whose taps hear this stream; srtpRequired: the
    /// account asks for SRTP (see SecureRtp); voice: how the microphone is treated (echo,
    /// gain, silence), whether silence goes as comfort noise (RFC 3389) and the jitter
    /// buffer's depth.
    AudioStream(IAudioIo &audio, uint64_t call, bool srtpRequired = false);
    AudioStream(IAudioIo &audio, uint64_t call, bool srtpRequired, const VoiceSettings &voice);
    ~AudioStream();
    AudioStream(const AudioStream &) = delete;
    AudioStream &operator=(const AudioStream &) = delete;

    /// Opens an RTP port of local's address in [first, first + count] (0: any) and adds the
    /// audio media with its codecs to the session; an errno value on failure.
    int Open(struct sdp_session *sdp, const struct sa &local, uint16_t first, uint16_t count,
        uint8_t eventPayloadType);
    /// The far end's offer (SDP text, already decoded into the session): false when its media
    /// security does not fit ours; else our answer's keys are set.
    bool TakeOffer(const std::string &sdp);
    /// The far end's answer to our offer: false when its media security does not fit ours.
    bool TakeAnswer(const std::string &sdp);
    /// After an offer or answer was taken in: picks the codec and starts or stops each
    /// direction as both sides' directions allow; with send false only receiving starts.
    void Update(bool send = true);
    /// Sends silence in place of the microphone while muted.
    void SetMuted(bool muted) { m_muted = muted; }
    /// This side's hold: only send (hold) or send and receive again.
    void SetLocalHold(bool hold);
    bool RemoteHolds() const;
    void Stop();
    /// Stops and gives back the RTP and RTCP sockets: the call ended (the stream is kept for
    /// what the call still reports of it).
    void Close();
    /// Our audio media line, with what the far end's SDP said of it.
    const struct sdp_media *Media() const { return m_media; }
    /// Adds the codecs our calls offer, in the order preferred (and telephone events unless
    /// eventPayloadType is 0, and comfort noise when asked).
    static int AddFormats(
        struct sdp_media *media, uint8_t eventPayloadType, bool comfortNoise = false);
    /// Queues a digit as RTP telephone events; false when the far end takes none.
    bool SendDigit(char digit);
    /// Called with each digit the far end sends as telephone events.
    void OnDigit(std::function<void(char)> handler) { m_digitHandler = std::move(handler); }

    bool Receiving() const { return m_receive; }
    /// How long nothing came from the far end while it should send (0 when it need not).
    uint64_t SilentMs() const;
    bool Sending() const { return m_send; }
    /// "PCMU/8000/1", "opus/48000/2", or empty before the exchange.
    const char *CodecName() const;

    struct Hooks;

private:
    void Received(const struct rtp_header &header, struct mbuf *payload);
    void Tick();
    /// Plays the jitter buffer's next frame.
    void PlayOut();
    /// Sends the microphone's frame.
    void SendFrame();
    /// Sends the next telephone-event packet when one is due.
    bool SendEvent();
    /// A frame of silence: comfort noise at its start and now and then after; to a far end
    /// that takes none, a silent frame every few seconds.
    void SendSilence(const int16_t *frame);
    /// Codes a frame with the call's codec and sends it; false when it could not be coded.
    bool SendFrame(const int16_t *samples, bool marker);
    void SendPacket(uint8_t payloadType, bool marker, struct mbuf *mb);

    IAudioIo &m_audio;
    const uint64_t m_call;
    std::unique_ptr<FrameCoder> m_coder;
    std::unique_ptr<SecureRtp> m_secure;
    std::unique_ptr<VoiceProcessing> m_voice;
    std::unique_ptr<JitterBuffer> m_jitter;
    uint32_t m_receivedSsrc = 0;
    struct rtp_sock *m_rtp = nullptr;
    struct sdp_media *m_media = nullptr;
    struct tmr *m_timer = nullptr;
    struct sa *m_remote = nullptr;
    struct telev *m_sendEvents = nullptr;
    struct telev *m_receiveEvents = nullptr;
    std::function<void(char)> m_digitHandler;
    int m_eventPayloadType = -1; // the far end's, -1 when it takes no telephone events
    bool m_farEndComfortNoise = false; // the far end takes RFC 3389 comfort noise
    bool m_silent = false; // the last frame was silence
    unsigned m_silentFrames = 0;
    uint32_t m_eventTimestamp = 0;
    int m_payloadType = -1;
    const CodecInfo *m_codec = nullptr;
    bool m_send = false;
    bool m_muted = false;
    bool m_receive = false;
    uint64_t m_heardAt = 0; // jiffies of the last packet, or of the start of receiving
    uint32_t m_timestamp = 0;
    uint64_t m_nextTick = 0;
};

} // namespace KavroSIP::Real
