#include "app/window_module_loader.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

// Without its module the player reports why no window opens; play then falls back to the bot.
TEST(WindowModuleLoaderTest, AMissingModuleMeansNoWindowWithTheReason) {
    PlayFrontEnds frontEnds;
    UseWindowModule(frontEnds, "reelcraft_no_such_player.so");
    std::string why;
    ASSERT_TRUE(frontEnds.canOpenWindow);
    EXPECT_FALSE(frontEnds.canOpenWindow(why));
    EXPECT_NE(why.find("the windowed player could not be loaded"), std::string::npos) << why;
    EXPECT_NE(why.find("reelcraft_no_such_player.so"), std::string::npos) << why;
    // Asked again, the answer is the same without another attempt.
    std::string again;
    EXPECT_FALSE(frontEnds.canOpenWindow(again));
    EXPECT_EQ(again, why);
}

}  // namespace
}  // namespace app
