/*
 * Decodes PNG data through SDL_image into tightly packed RGBA rows that tests can inspect.
 * ReadFile loads the bytes and passes them to Decode; a failure in either gives nullopt.
 */
#include "support/PngReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace testsupport {

// Samples every step-th pixel in both directions, so step must be above zero. Alpha is left out:
// red 255, green 128, blue 0 becomes 0xFF8000 at any opacity.
std::size_t DecodedPng::DistinctColours(int step) const {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            const std::uint8_t* pixel = Pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(pixel[0]) << 16 |
                           static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2]);
        }
    }
    return colours.size();
}

std::optional<DecodedPng> PngReader::Decode(std::span<const std::uint8_t> file) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
    SDL_Surface* loaded = IMG_LoadTyped_RW(stream, 1, "PNG");
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A on any endianness.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return std::nullopt;
    }
    DecodedPng image;
    image.width = converted->w;
    image.height = converted->h;
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
    SDL_LockSurface(converted);
    // Copied row by row because the surface's pitch may exceed width times 4; the padding must not
    // reach the result.
    for (int row = 0; row < converted->h; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(converted->pitch) * static_cast<std::size_t>(row),
                    rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

std::optional<DecodedPng> PngReader::ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace testsupport
