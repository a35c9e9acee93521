/*
 * Wraps one libopus encoder and one decoder, created independently, so one can work without the
 * other. A failed creation leaves a null pointer, which makes the matching call return 0. Both
 * carry state between packets, so each stream's frames must pass through in order.
 */
#include "real/media/opuscodec.h"

#include <opus/opus.h>

namespace KavroSIP::Real {

OpusCodec::OpusCodec()
{
    int error = OPUS_OK;
    m_encoder = opus_encoder_create(SampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK)
        m_encoder = nullptr;
    m_decoder = opus_decoder_create(SampleRate, 1, &error);
    if (error != OPUS_OK)
        m_decoder = nullptr;
    if (m_encoder)
        opus_encoder_ctl(m_encoder, OPUS_SET_INBAND_FEC(1));
}

OpusCodec::~OpusCodec()
{
    if (m_encoder)
        opus_encoder_destroy(m_encoder);
    if (m_decoder)
        opus_decoder_destroy(m_decoder);
}

size_t OpusCodec::Encode(const int16_t *samples, size_t count, uint8_t *packet, size_t capacity)
{
    if (!m_encoder)
        return 0;
    const opus_int32 size = opus_encode(
        m_encoder, samples, static_cast<int>(count), packet, static_cast<opus_int32>(capacity));
    // libopus reports errors as negative numbers; they become 0 here, since size_t would turn them
    // into huge sizes.
    return size > 0 ? static_cast<size_t>(size) : 0;
}

size_t OpusCodec::Decode(const uint8_t *packet, size_t size, int16_t *samples, size_t capacity)
{
    if (!m_decoder)
        return 0;
    const int count = opus_decode(
        m_decoder, packet, static_cast<opus_int32>(size), samples, static_cast<int>(capacity), 0);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

} // namespace KavroSIP::Real
