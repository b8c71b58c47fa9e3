#pragma once
// The doors through which outside bytes enter the game, each fed one input at a time: by the
// libFuzzer programs (built with clang) and by the corpus replay of the normal test run. An
// entry must return for every input; a crash, a leak or undefined behaviour is the fault.
#include <span>
#include <string_view>

namespace bb::fuzz {

struct Target {
    const char* name;  ///< also the folder of its corpus under tests/fuzz/corpus/
    void (*run)(std::string_view bytes);
};

/// Once per process, before the first input: the content folder's layers, a quiet log, an
/// engine for the scene loaders.
void setUp();
std::span<const Target> targets();
const Target* find(std::string_view name);

}  // namespace bb::fuzz
