/*
 * Streams a byte array through zlib in chunks of 32768 bytes, with gzip framing in both
 * directions. Each function clears its output, treats empty input as success, and appends every
 * buffer zlib fills. Once zlib's state is set up, each way out must release it with deflateEnd or
 * inflateEnd. For non-empty input, success means that zlib reported the end of the stream.
 */
#include "common/tools/qcompressor.h"

#include <zlib.h>

namespace tools {

namespace {

constexpr int ChunkSize = 32768;
// 15 window bits with 16 added: a gzip wrapper, never a bare zlib stream.
constexpr int GzipWindowBits = 15 + 16;

// zlib may declare next_in as a pointer to non-const bytes although it only reads through it,
// hence the cast.
Bytef *bytes(const char *data)
{
    return reinterpret_cast<Bytef *>(const_cast<char *>(data));
}

} // namespace

bool QCompressor::gzipCompress(const QByteArray &input, QByteArray &output, int level)
{
    output.clear();
    if (input.isEmpty())
        return true;

    level = level < 0 ? Z_DEFAULT_COMPRESSION : qMin(level, 9);
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;

    char buffer[ChunkSize];
    int result = Z_OK;
    // Only the last chunk carries Z_FINISH, which makes zlib write the trailer: 70000 bytes go in
    // as 32768, 32768 and 4464.
    for (qsizetype offset = 0; offset < input.size(); offset += ChunkSize) {
        const qsizetype length = qMin<qsizetype>(ChunkSize, input.size() - offset);
        const int flush = offset + length >= input.size() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = bytes(input.constData() + offset);
        stream.avail_in = uInt(length);
        // A full buffer may mean that more output is pending, so this input is drained before
        // next_in moves on.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = ChunkSize;
            result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                return false;
            }
            output.append(buffer, ChunkSize - int(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool QCompressor::gzipDecompress(
    const QByteArray &input, QByteArray &output, qsizetype maxOutputSize)
{
    output.clear();
    if (input.isEmpty())
        return true;

    z_stream stream {};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        return false;

    char buffer[ChunkSize];
    int result = Z_OK;
    for (qsizetype offset = 0; offset < input.size() && result != Z_STREAM_END;
         offset += ChunkSize) {
        stream.next_in = bytes(input.constData() + offset);
        stream.avail_in = uInt(qMin<qsizetype>(ChunkSize, input.size() - offset));
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = ChunkSize;
            result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
                result == Z_STREAM_ERROR) {
                inflateEnd(&stream);
                return false;
            }
            const qsizetype produced = ChunkSize - qsizetype(stream.avail_out);
            // Tested before appending, so the output never outgrows the limit; exactly
            // maxOutputSize bytes still pass.
            if (output.size() + produced > maxOutputSize) {
                inflateEnd(&stream);
                return false;
            }
            output.append(buffer, produced);
        } while (stream.avail_out == 0 && result != Z_STREAM_END);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace tools
