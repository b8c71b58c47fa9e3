// Every input of the fuzzers' corpora — seeds and the crashes they once found — goes through
// the same doors again in the normal test run, with no fuzzer needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzEntries.h"

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryInputOfEveryTargetIsHandled) {
    bb::fuzz::setUp();
    const fs::path corpora = fs::path(BB_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    for (const bb::fuzz::Target& target : bb::fuzz::targets()) {
        const fs::path folder = corpora / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        std::size_t inputs = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            SCOPED_TRACE(entry.path().string());
            target.run(bytes.str());
            ++inputs;
        }
        EXPECT_GT(inputs, 0u) << target.name << " has no seeds";
    }
}
