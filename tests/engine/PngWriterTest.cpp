/*
 * Writes small generated images as PNG files in a temporary folder and checks them by decoding the
 * files with the test support's own reader. Refused input and failed writes are judged by the
 * return value, the captured error log and what is left on disk.
 */
#include "engine/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/LogCapture.h"
#include "support/PngReader.h"
#include "support/TempDataFolder.h"

namespace {

using engine::PngWriter;
using testsupport::PngReader;

// Red, green, blue and alpha follow different formulas, so swapped channels or axes show up: pixel
// (3, 1) is 3, 1, 2, 252. The byte casts do not wrap as long as neither side exceeds 256.
std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return rgba;
}

// Writes the pixels to a file in the folder and reads the file's bytes back; empty when nothing was written.
std::vector<std::uint8_t> WriteAndRead(const testsupport::TempDataFolder& folder, int width, int height,
                                       std::span<const std::uint8_t> rgba) {
    const std::filesystem::path path = folder.Path() / "image.png";
    if (!PngWriter::WriteFile(path.string(), width, height, rgba)) {
        return {};
    }
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(PngWriterTest, WrittenImageDecodesBackToTheSamePixels) {
    testsupport::TempDataFolder folder;
    // One pixel is the smallest image, 7 x 3 would reveal swapped sides, and 256 x 200 gives
    // 204,800 bytes of raw pixels.
    for (const auto& [width, height] : {std::pair{1, 1}, {7, 3}, {256, 200}}) {
        const std::vector<std::uint8_t> rgba = Gradient(width, height);
        const std::vector<std::uint8_t> png = WriteAndRead(folder, width, height, rgba);
        const auto decoded = PngReader::Decode(png);
        ASSERT_TRUE(decoded.has_value()) << width << "x" << height;
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        EXPECT_EQ(decoded->rgba, rgba);
    }
}

// The pixels are compressed: a smooth picture takes a small part of its raw size.
TEST(PngWriterTest, TheFileIsCompressed) {
    testsupport::TempDataFolder folder;
    const std::vector<std::uint8_t> rgba = Gradient(256, 200);
    const std::vector<std::uint8_t> png = WriteAndRead(folder, 256, 200, rgba);
    ASSERT_FALSE(png.empty());
    // The limit is 204,800 / 4 = 51,200 bytes.
    EXPECT_LT(png.size(), rgba.size() / 4);
}

TEST(PngWriterTest, ACorruptedByteFailsTheChunkCheck) {
    testsupport::TempDataFolder folder;
    const std::vector<std::uint8_t> rgba = Gradient(4, 4);
    std::vector<std::uint8_t> png = WriteAndRead(folder, 4, 4, rgba);
    ASSERT_TRUE(PngReader::Decode(png).has_value());
    // A PNG chunk carries a CRC-32 over its type and data, which detects a change of a single bit.
    png[png.size() / 2] ^= 0x01;  // inside the pixel data
    EXPECT_FALSE(PngReader::Decode(png).has_value());
}

TEST(PngWriterTest, BadInputIsRefusedWithALogLine) {
    testsupport::TempDataFolder folder;
    engine::LogCapture log;
    // Three pixels are 12 bytes where 2 x 2 needs 16. The other two calls pass a zero width and a
    // width one above the limit. The count of 3 below means one log line per refusal.
    const std::vector<std::uint8_t> threePixels(12, 0);
    EXPECT_TRUE(WriteAndRead(folder, 2, 2, threePixels).empty());
    EXPECT_TRUE(WriteAndRead(folder, 0, 3, {}).empty());
    EXPECT_TRUE(WriteAndRead(folder, PngWriter::kMaxSide + 1, 1, {}).empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "PNG:"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "image.png"));
}

TEST(PngWriterTest, WriteFileReplacesTheFileAndLeavesNoTemporary) {
    testsupport::TempDataFolder folder;
    const std::filesystem::path path = folder.Path() / "shot.png";
    {
        std::ofstream old(path);
        old << "old contents";
    }
    const std::vector<std::uint8_t> rgba = Gradient(5, 6);
    ASSERT_TRUE(PngWriter::WriteFile(path.string(), 5, 6, rgba));
    const auto decoded = PngReader::ReadFile(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rgba, rgba);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(PngWriterTest, AFailedWriteKeepsTheOldFile) {
    testsupport::TempDataFolder folder;
    engine::LogCapture log;
    // The parent folder does not exist and the writer does not create it, so opening the output
    // fails.
    const std::filesystem::path path = folder.Path() / "missing-folder" / "shot.png";
    EXPECT_FALSE(PngWriter::WriteFile(path.string(), 1, 1, std::vector<std::uint8_t>(4, 9)));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "PNG: could not create"), 1);

    // Bad pixels: the existing file stays as it was.
    const std::filesystem::path kept = folder.Path() / "kept.png";
    {
        std::ofstream old(kept);
        old << "old";
    }
    // Four bytes are one pixel, not the four that 2 x 2 asks for, so the call must be refused
    // before the file is touched.
    EXPECT_FALSE(PngWriter::WriteFile(kept.string(), 2, 2, std::vector<std::uint8_t>(4, 9)));
    std::ifstream stream(kept);
    std::string contents;
    stream >> contents;
    EXPECT_EQ(contents, "old");
}

}  // namespace
