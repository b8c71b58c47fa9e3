#pragma once
// A scratch folder of this test process: ctest runs tests side by side, and other checkouts
// may run theirs on the same machine, so no two processes share files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace bb::test {

/// TempDir/bb_<group>_<pid>, made if missing.
inline std::filesystem::path testDir(const std::string& group) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("bb_" + group + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// A whole file's text; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace bb::test
