/*
 * Supplies the main function of a benchmark program through one macro, which loads the game's
 * content first and hands the command line to Google Benchmark only once that has succeeded.
 */
#pragma once
// A benchmark program starts as the game does: the physics layers, sprite sheet and tunables
// are read once, before any scene names them.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "menus/GameStart.h"

// Exit code 2 means the content failed to load, with the errors printed to stderr; 1 means an
// argument the library did not recognise. The closing static_assert takes the semicolon written
// after the macro call.
#define BB_BENCHMARK_MAIN()                                                    \
    int main(int argc, char** argv) {                                          \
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
