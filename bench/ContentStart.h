#pragma once
// A benchmark program starts as the game does: the physics layers of content/physics.json
// are read once, before any scene names a layer, then the game's own start-up content.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game.h"
#include "physics/PhysicsLayers.h"

#define BB_BENCHMARK_MAIN()                                                    \
    int main(int argc, char** argv) {                                          \
        std::string error;                                                     \
        if (!::bb::PhysicsLayers::loadContent(&error)) {                       \
            std::fprintf(stderr, "%s\n", error.c_str());                       \
            return 2;                                                          \
        }                                                                      \
        std::vector<std::string> errors;                                       \
        if (!::bb::startGame(errors)) {                                        \
            for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str()); \
            return 2;                                                          \
        }                                                                      \
        ::benchmark::Initialize(&argc, argv);                                  \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;    \
        ::benchmark::RunSpecifiedBenchmarks();                                 \
        ::benchmark::Shutdown();                                               \
        return 0;                                                              \
    }                                                                          \
    static_assert(true)
