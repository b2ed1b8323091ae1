// PngWriter: writes an 8-bit RGBA image as a compressed PNG file through SDL2_image. Stateless; used by the
// renderer's screenshot. Pixels are row-major from the top row, 4 bytes per pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class PngWriter {
public:
    // The largest width or height accepted.
    static constexpr int kMaxSide = 16384;

    // Encodes and writes the file atomically: a temporary file next to it, flushed, then renamed over path.
    // False (with a log line) when the size is out of range, rgba does not hold exactly width * height * 4
    // bytes, or on an encoding or file system error; an old file at path is left as it was.
    static bool WriteFile(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
};

}  // namespace engine
