/*
 * Turns 16-bit samples into a payload and back, with the codec chosen anew on each call. Opus goes
 * through one object that carries state from frame to frame, while G.711 is converted sample by
 * sample and keeps none.
 */
#include "real/media/framecoder.h"

#include <re.h>
#include <rem.h>

#include "real/media/codecs.h"
#include "real/media/opuscodec.h"

namespace KavroSIP::Real {

FrameCoder::FrameCoder() = default;
// Defined here, where OpusCodec is a complete type, because the unique_ptr must be able to delete
// it.
FrameCoder::~FrameCoder() = default;

bool FrameCoder::Encode(
    const CodecInfo &codec, const int16_t *samples, size_t count, struct mbuf *mb)
{
    if (codec.codec == Codec::Opus) {
        uint8_t packet[MaxPayload];
        const size_t size = Opus().Encode(samples, count, packet, sizeof packet);
        return size && mbuf_write_mem(mb, packet, size) == 0;
    }
    const bool alaw = codec.codec == Codec::Pcma;
    for (size_t i = 0; i < count; ++i)
        mbuf_write_u8(mb, alaw ? g711_pcm2alaw(samples[i]) : g711_pcm2ulaw(samples[i]));
    return true;
}

size_t FrameCoder::Decode(
    const CodecInfo &codec, struct mbuf *payload, int16_t *samples, size_t capacity)
{
    if (codec.codec == Codec::Opus)
        return Opus().Decode(mbuf_buf(payload), mbuf_get_left(payload), samples, capacity);
    const bool alaw = codec.codec == Codec::Pcma;
    size_t count = 0;
    // One byte is one sample, so 160 bytes give 160 samples; bytes past capacity stay unread in
    // the buffer.
    while (mbuf_get_left(payload) > 0 && count < capacity) {
        const uint8_t byte = mbuf_read_u8(payload);
        samples[count++] = alaw ? g711_alaw2pcm(byte) : g711_ulaw2pcm(byte);
    }
    return count;
}

OpusCodec &FrameCoder::Opus()
{
    if (!m_opus)
        m_opus = std::make_unique<OpusCodec>();
    return *m_opus;
}

} // namespace KavroSIP::Real
