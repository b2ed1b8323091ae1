// PngWriter: encodes an 8-bit RGBA image as a PNG file without any image library: the pixel rows go into
// zlib "stored" (uncompressed) deflate blocks, with CRC-32 on every chunk and Adler-32 on the zlib stream.
// Stateless; used by the renderer's screenshot. Pixels are row-major from the top row, 4 bytes per pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // The largest width or height accepted.
    static constexpr int kMaxSide = 16384;

    // The whole PNG file in memory; empty (with a log line) when the size is out of range or rgba does not
    // hold exactly width * height * 4 bytes.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba);

    // Encodes and writes the file atomically: a temporary file next to it, flushed, then renamed over path.
    // False (with a log line) on bad input or a file system error; an old file at path is left as it was.
    static bool WriteFile(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

    // Checksums, as PNG and zlib define them.
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
    static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
