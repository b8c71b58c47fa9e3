// What every test program reads once at start, as the game does: the physics layers of
// content/physics.json, which also name the scene's layers.
#include <gtest/gtest.h>

#include <string>

#include "physics/PhysicsLayers.h"

namespace {

class ContentEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(bb::PhysicsLayers::loadContent(&error)) << error;
    }
};

[[maybe_unused]] ::testing::Environment* const kContent =
    ::testing::AddGlobalTestEnvironment(new ContentEnvironment);

}  // namespace
