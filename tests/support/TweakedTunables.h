#pragma once
// The fight tunables as a designer would change them: a copy of content/fight.json with some
// values changed, in a folder of its own, in force while this lives; the shipped file again
// after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/Resources.h"
#include "base/FightTunables.h"

namespace bb::test {

inline nlohmann::json shippedTunables() {
    std::string error;
    auto data = readJsonFile(Resources::root() + "/fight.json", &error);
    EXPECT_TRUE(data) << error;
    return data ? *data : nlohmann::json::object();
}

class TweakedTunables {
public:
    explicit TweakedTunables(const std::function<void(nlohmann::json&)>& change)
        : previous_(Resources::root()),
          dir_(std::filesystem::path(testing::TempDir()) / ("bb_fight_tunables_" + std::to_string(::getpid()))) {
        nlohmann::json data = shippedTunables();
        change(data);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "fight.json") << data.dump(1);
        Resources::setRoot(dir_.string());
        loaded_ = FightTunables::load(&error_);
    }
    ~TweakedTunables() {
        Resources::setRoot(previous_);
        std::filesystem::remove_all(dir_);
        std::string error;
        EXPECT_TRUE(FightTunables::load(&error)) << error;
    }
    TweakedTunables(const TweakedTunables&) = delete;
    TweakedTunables& operator=(const TweakedTunables&) = delete;

    bool loaded() const { return loaded_; }
    const std::string& error() const { return error_; }
    std::string file() const { return (dir_ / "fight.json").string(); }

private:
    std::string previous_;
    std::filesystem::path dir_;
    bool loaded_ = false;
    std::string error_;
};

}  // namespace bb::test
