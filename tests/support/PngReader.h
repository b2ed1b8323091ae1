// PngReader: reads a PNG file or its bytes back into 8-bit RGBA pixels through SDL2_image, so tests can
// look at written pixels. Any file SDL2_image cannot decode (a bad checksum, a cut file, no PNG at all)
// gives no image. Test-only helper; stateless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace testsupport {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row-major from the top row, 4 bytes per pixel

    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }

    // How many different colours a grid of every `step`-th pixel shows: a blank frame shows one or two.
    std::size_t DistinctColours(int step) const;
};

class PngReader {
public:
    static std::optional<DecodedPng> Decode(std::span<const std::uint8_t> file);
    static std::optional<DecodedPng> ReadFile(const std::filesystem::path& path);
};

}  // namespace testsupport
