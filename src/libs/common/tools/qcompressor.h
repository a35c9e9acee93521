#pragma once

#include <QtCore/QByteArray>

#include "common/kscommon_export.h"

namespace tools {

/// gzip compression and decompression of byte arrays.
class KSCOMMON_EXPORT QCompressor
{
public:
    /// Largest output gzipDecompress produces unless told otherwise: a reply that inflates
    /// beyond it is refused rather than allowed to exhaust memory.
    static constexpr qsizetype DefaultMaxDecompressedSize = 64 * 1024 * 1024;

    /// Compresses `input` into a gzip stream; `level` is clamped to zlib's -1 (default) to 9.
    /// Empty input gives empty output (no gzip header).
    static bool gzipCompress(const QByteArray &input, QByteArray &output, int level = -1);

    /// Decodes the first gzip member of `input`; bytes after it are ignored. False on corrupt or
    /// truncated input (with what was decoded so far), or when the result would exceed
    /// `maxOutputSize` bytes.
    static bool gzipDecompress(const QByteArray &input, QByteArray &output,
        qsizetype maxOutputSize = DefaultMaxDecompressedSize);
};

} // namespace tools
