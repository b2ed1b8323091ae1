#include "engine/PngWriter.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kMaxStoredBlock = 65535;
constexpr std::uint8_t kColorTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Length, type, data and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, PngWriter::Crc32(std::span(out).subspan(typeStart)));
}

std::string ErrorText() {
    return std::strerror(errno);
}

}  // namespace

std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) {
        crc = kCrcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("PNG: the image size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is out of range.");
        return {};
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
        Log::Error("PNG: " + std::to_string(rgba.size()) + " bytes of pixels do not make a " +
                   std::to_string(width) + " x " + std::to_string(height) + " RGBA image.");
        return {};
    }

    // The filtered image: each row starts with its filter type.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        raw.push_back(kFilterNone);
        const auto rowPixels = rgba.subspan(static_cast<std::size_t>(row) * rowBytes, rowBytes);
        raw.insert(raw.end(), rowPixels.begin(), rowPixels.end());
    }

    // zlib stream: header (deflate, 32 KiB window, no dictionary, check bits), stored blocks, Adler-32.
    std::vector<std::uint8_t> zlib;
    zlib.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
    zlib.push_back(0x78);
    zlib.push_back(0x01);
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(kMaxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        zlib.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBigEndian(zlib, Adler32(raw));

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, kColorTypeRgba, 0, 0, 0});  // depth, colour type, compression, filter, interlace

    std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
    png.reserve(zlib.size() + 64);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::WriteFile(const std::string& path, int width, int height,
                          std::span<const std::uint8_t> rgba) {
    const std::vector<std::uint8_t> png = Encode(width, height, rgba);
    if (png.empty()) {
        Log::Error("PNG: \"" + path + "\" was not written.");
        return false;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("PNG: could not create \"" + temporary + "\": " + ErrorText());
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() &&
                         std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const std::string writeError = written ? std::string() : ErrorText();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::Error("PNG: could not write \"" + temporary + "\": " + (written ? ErrorText() : writeError));
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("PNG: could not replace \"" + path + "\": " + ErrorText());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
