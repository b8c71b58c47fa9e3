// One libFuzzer program per door; BB_FUZZ_TARGET names which.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzEntries.h"

// Feeds each input to one fuzz target. The static initialiser does the setup and lookup on the
// first call and aborts if the name is unknown; later calls reuse the pointer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bb::fuzz::Target* target = [] {
        bb::fuzz::setUp();
        const bb::fuzz::Target* t = bb::fuzz::find(BB_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "no fuzz target named %s\n", BB_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
