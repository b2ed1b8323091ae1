/*
 * Checks the size and byte count, encodes the pixels into a temporary file through SDL2_image,
 * then renames that file over the target. Each failure after the file is created closes and
 * removes it before returning false. The target path is touched only by the final rename, so the
 * steps must keep their order.
 */
#include "engine/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

std::string ErrorText() {
    return std::strerror(errno);
}

// Encodes the pixels into the open file; false with a log line when SDL2_image cannot.
bool EncodeInto(std::FILE* file, const std::string& name, int width, int height,
                std::span<const std::uint8_t> rgba) {
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error("PNG: could not encode \"" + name + "\": " + SDL_GetError());
        return false;
    }
    // The stream leaves the file open; the caller flushes and closes it.
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
    // The last argument makes IMG_SavePNG_RW close the stream, which frees only the SDL wrapper
    // here; the FILE stays open for the caller.
    const bool encoded = stream != nullptr && IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!encoded) {
        Log::Error("PNG: could not encode \"" + name + "\": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return encoded;
}

}  // namespace

bool PngWriter::WriteFile(const std::string& path, int width, int height,
                          std::span<const std::uint8_t> rgba) {
    // Checked first because a negative side would turn into a huge number in the unsigned product
    // below.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("PNG: the image size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is out of range; \"" + path + "\" was not written.");
        return false;
    }
    // For example, a 2 x 3 image needs exactly 24 bytes; the encoder relies on this, as it gets a
    // pointer without a length.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("PNG: " + std::to_string(rgba.size()) + " bytes of pixels do not make a " +
                   std::to_string(width) + " x " + std::to_string(height) + " RGBA image; \"" + path +
                   "\" was not written.");
        return false;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Error("PNG: could not create \"" + temporary + "\": " + ErrorText());
        return false;
    }
    if (!EncodeInto(file, temporary, width, height, rgba)) {
        std::fclose(file);
        std::remove(temporary.c_str());
        return false;
    }
    // fflush must come before fsync: it hands the buffered bytes to the system, and fsync then
    // pushes them to the disk.
    const bool written = std::ferror(file) == 0 && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // Saved now because fclose may overwrite errno.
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
