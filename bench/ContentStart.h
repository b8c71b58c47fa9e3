#pragma once
// A benchmark program starts as the game does: the physics layers of content/physics.json
// are read once, before any scene names a layer.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "physics/PhysicsLayers.h"

#define BB_BENCHMARK_MAIN()                                                    \
    int main(int argc, char** argv) {                                          \
        std::string error;                                                     \
        if (!::bb::PhysicsLayers::loadContent(&error)) {                       \
            std::fprintf(stderr, "%s\n", error.c_str());                       \
            return 2;                                                          \
        }                                                                      \
        ::benchmark::Initialize(&argc, argv);                                  \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;    \
        ::benchmark::RunSpecifiedBenchmarks();                                 \
        ::benchmark::Shutdown();                                               \
        return 0;                                                              \
    }                                                                          \
    static_assert(true)
