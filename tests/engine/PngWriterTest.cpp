#include "engine/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "support/StoredPngReader.h"
#include "support/TempDataFolder.h"

namespace {

using engine::PngWriter;
using testsupport::StoredPngReader;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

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

TEST(PngWriterTest, ChecksumsMatchTheirStandardCheckValues) {
    EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926U);
    EXPECT_EQ(PngWriter::Crc32({}), 0U);
    EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398U);
    EXPECT_EQ(PngWriter::Adler32({}), 1U);
}

TEST(PngWriterTest, EncodedImageDecodesBackToTheSamePixels) {
    // 1x1, one row in one block, and an image whose rows need several 65535-byte stored blocks.
    struct Case {
        int width;
        int height;
        int minBlocks;
    };
    for (const Case c : {Case{1, 1, 1}, Case{7, 3, 1}, Case{256, 200, 4}}) {
        const std::vector<std::uint8_t> rgba = Gradient(c.width, c.height);
        const std::vector<std::uint8_t> png = PngWriter::Encode(c.width, c.height, rgba);
        const auto decoded = StoredPngReader::Decode(png);
        ASSERT_TRUE(decoded.has_value()) << c.width << "x" << c.height;
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        EXPECT_EQ(decoded->rgba, rgba);
        EXPECT_GE(decoded->storedBlocks, c.minBlocks);
    }
}

TEST(PngWriterTest, ACorruptedByteFailsTheChunkCheck) {
    const std::vector<std::uint8_t> rgba = Gradient(4, 4);
    std::vector<std::uint8_t> png = PngWriter::Encode(4, 4, rgba);
    ASSERT_TRUE(StoredPngReader::Decode(png).has_value());
    png[png.size() / 2] ^= 0x01;  // inside the pixel data
    EXPECT_FALSE(StoredPngReader::Decode(png).has_value());
}

TEST(PngWriterTest, BadInputIsRefusedWithALogLine) {
    engine::LogCapture log;
    const std::vector<std::uint8_t> threePixels(12, 0);
    EXPECT_TRUE(PngWriter::Encode(2, 2, threePixels).empty());
    EXPECT_TRUE(PngWriter::Encode(0, 3, {}).empty());
    EXPECT_TRUE(PngWriter::Encode(PngWriter::kMaxSide + 1, 1, {}).empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "PNG:"), 3);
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
    const auto decoded = StoredPngReader::ReadFile(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rgba, rgba);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(PngWriterTest, AFailedWriteKeepsTheOldFile) {
    testsupport::TempDataFolder folder;
    engine::LogCapture log;
    const std::filesystem::path path = folder.Path() / "missing-folder" / "shot.png";
    EXPECT_FALSE(PngWriter::WriteFile(path.string(), 1, 1, std::vector<std::uint8_t>(4, 9)));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "PNG: could not create"), 1);

    // Bad pixels: the existing file stays as it was.
    const std::filesystem::path kept = folder.Path() / "kept.png";
    {
        std::ofstream old(kept);
        old << "old";
    }
    EXPECT_FALSE(PngWriter::WriteFile(kept.string(), 2, 2, std::vector<std::uint8_t>(4, 9)));
    std::ifstream stream(kept);
    std::string contents;
    stream >> contents;
    EXPECT_EQ(contents, "old");
}

}  // namespace
