// StoredPngReader: reads back the PNG files PngWriter makes (8-bit RGBA, filter 0, zlib stored blocks),
// checking every chunk CRC, the stored block lengths and the Adler-32, so tests can look at written pixels.
// It reads nothing else; any surprise gives no image. Test-only helper.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/PngWriter.h"

namespace testsupport {

// Decode hands this out only after every check has passed, so rgba then holds exactly width *
// height * 4 bytes, without the filter byte that starts each row in the file.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Counts the stored deflate blocks. Their length field has 16 bits, so image data over 65535
    // bytes needs more than one.
    int storedBlocks = 0;

    // The position must lie inside the image, as nothing checks it here. In an image 10 wide,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }

    // How many different colours a grid of every `step`-th pixel shows: a blank frame shows one or two.
    std::size_t DistinctColours(int step) const {
        // Colours are packed as 0xRRGGBB without alpha, so pixels that differ only in alpha count
        // once. The step must be at least 1, or the loops would not move on.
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
};

class StoredPngReader {
public:
    // Works in three passes: walk the chunks and collect the IDAT data, unpack the zlib stream
    // into raw rows, then strip the filter byte from each row. The first mismatch returns nullopt.
    static std::optional<DecodedPng> Decode(std::span<const std::uint8_t> file) {
        static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (file.size() < 8 || !std::equal(file.begin(), file.begin() + 8, kSignature)) {
            return std::nullopt;
        }
        DecodedPng image;
        std::vector<std::uint8_t> zlib;
        bool ended = false;
        std::size_t at = 8;
        // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
        while (at + 12 <= file.size() && !ended) {
            const std::uint32_t length = ReadBigEndian(file, at);
            if (at + 12 + length > file.size()) {
                return std::nullopt;
            }
            // The CRC covers the type and the data but not the length field.
            const auto typeAndData = file.subspan(at + 4, 4 + length);
            const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
            const auto data = typeAndData.subspan(4);
            if (ReadBigEndian(file, at + 8 + length) != engine::PngWriter::Crc32(typeAndData)) {
                return std::nullopt;
            }
            if (type == "IHDR") {
                // Depth 8 and colour type 6 mean 8-bit RGBA; the last three bytes ask for the
                // standard compression and filter methods and no interlacing.
                if (length != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 ||
                    data[12] != 0) {
                    return std::nullopt;
                }
                // A size beyond the int range turns negative in the cast and is refused after the
                // loop.
                image.width = static_cast<int>(ReadBigEndian(data, 0));
                image.height = static_cast<int>(ReadBigEndian(data, 4));
            } else if (type == "IDAT") {
                // The IDAT chunks together form one zlib stream, so they are joined before
                // unpacking.
                zlib.insert(zlib.end(), data.begin(), data.end());
            } else if (type == "IEND") {
                ended = true;
            }
            at += 12 + length;
        }
        if (!ended || image.width <= 0 || image.height <= 0 || zlib.size() < 6) {
            return std::nullopt;
        }
        // The low four bits name deflate, and the two header bytes read as one number must divide
        // by 31: 0x78 0x01 is 30721 = 31 * 991.
        if ((zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> raw;
        std::size_t in = 2;
        bool last = false;
        while (!last) {
            if (in + 5 > zlib.size() || (zlib[in] & 0x06) != 0) {
                return std::nullopt;  // only stored blocks are expected
            }
            last = (zlib[in] & 0x01) != 0;
            const std::uint16_t len = static_cast<std::uint16_t>(zlib[in + 1] | (zlib[in + 2] << 8));
            const std::uint16_t nlen = static_cast<std::uint16_t>(zlib[in + 3] | (zlib[in + 4] << 8));
            // The second length is the bitwise complement of the first: 0x0005 goes with 0xFFFA.
            if (static_cast<std::uint16_t>(~len) != nlen || in + 5 + len > zlib.size()) {
                return std::nullopt;
            }
            raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(in + 5),
                       zlib.begin() + static_cast<std::ptrdiff_t>(in + 5 + len));
            in += 5 + len;
            ++image.storedBlocks;
        }
        // Exactly the four checksum bytes must remain; testing that first also keeps the read
        // inside the buffer.
        if (in + 4 != zlib.size() || ReadBigEndian(zlib, in) != engine::PngWriter::Adler32(raw)) {
            return std::nullopt;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        // Each row has one filter byte in front: a 2 by 3 image needs (8 + 1) * 3 = 27 bytes.
        if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(image.height)) {
            return std::nullopt;
        }
        for (int row = 0; row < image.height; ++row) {
            const std::size_t start = static_cast<std::size_t>(row) * (rowBytes + 1);
            if (raw[start] != 0) {
                return std::nullopt;
            }
            image.rgba.insert(image.rgba.end(), raw.begin() + static_cast<std::ptrdiff_t>(start + 1),
                              raw.begin() + static_cast<std::ptrdiff_t>(start + 1 + rowBytes));
        }
        return image;
    }

    static std::optional<DecodedPng> ReadFile(const std::filesystem::path& path) {
        std::ifstream stream(path, std::ios::binary);
        if (!stream) {
            return std::nullopt;
        }
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                              std::istreambuf_iterator<char>());
        return Decode(bytes);
    }

private:
    // Callers make sure that four bytes are there from `at` on.
    static std::uint32_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) |
               (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
    }
};

}  // namespace testsupport
