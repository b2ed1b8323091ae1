#include "app/GameApp.h"

#include <gtest/gtest.h>

#include "engine/FileSystem.h"
#include "engine/LogCapture.h"
#include "support/StoredPngReader.h"
#include "support/TempDataFolder.h"

namespace game {
namespace {

// A headless run of a few game seconds: it writes its files to the data folder and a screenshot that shows
// the playfield and the heads-up line (several distinct colours, not a blank frame).
TEST(GameAppTest, AHeadlessRunKeepsItsFilesAndRendersAScreenshot) {
    engine::LogCapture log;
    testsupport::TempDataFolder folder;
    CommandLineOptions options;
    options.headless = true;
    options.seconds = 2.0;
    options.seed = 7;
    options.dataDir = folder.Path().string();
    options.screenshotPath = (folder.Path() / "shot.png").string();

    EXPECT_EQ(GameApp(options).Run(), 0);

    EXPECT_TRUE(engine::FileSystem::Exists(folder.Path() / "services.sqlite"));
    EXPECT_TRUE(engine::FileSystem::Exists(folder.Path() / "quarrex.log"));
    const auto bytes = engine::FileSystem::ReadAllBytes(folder.Path() / "shot.png");
    ASSERT_TRUE(bytes);
    const auto image = testsupport::StoredPngReader::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 1170);
    EXPECT_GT(image->DistinctColours(7), 4u);
}

}  // namespace
}  // namespace game
