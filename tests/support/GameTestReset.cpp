// Linked into every test program of the game: the game's sprite sheet is loaded once, and
// each test starts from the game's statics as a fresh run has them, whatever the test before
// it left behind.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/Carried.h"
#include "menus/GameStart.h"

namespace bb {
namespace {

class GameTestReset : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override {
        std::vector<std::string> errors;
        if (!loadGameSprites(errors))
            for (const auto& e : errors) std::fprintf(stderr, "game sprite sheet: %s\n", e.c_str());
    }
    // Before the test's fixture is made, so a fixture may still set what it needs.
    void OnTestStart(const testing::TestInfo&) override { resetCarried(); }
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new GameTestReset);
    return true;
}();

}  // namespace
}  // namespace bb
