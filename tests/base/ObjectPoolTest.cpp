// The object pool: copies handed out oldest first and moved when reused, rotation kept by the
// position-only request, and a pool list with a missing, doubled or broken entry reported
// when it is built — never a crash.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "base/PooledObject.h"
#include "base/ObjectPool.h"

namespace bb::test {
namespace {

// Makes a scene object named "Pool" that carries the pooler. The name matters: the expected errors
// below begin with "R_ObjectPooler on Pool".
nlohmann::json pooler(nlohmann::json pools) {
    return object("Pool", {0, 0, 0}, {{{"type", "R_ObjectPooler"}, {"_pools", std::move(pools)}}});
}
nlohmann::json pool(const std::string& tag, const std::string& prefab, int size) {
    return {{"tag", tag}, {"prefab", prefab}, {"size", size}};
}

using ObjectPoolTest = ItemsFixture;

TEST_F(ObjectPoolTest, CopiesAreBuiltInactiveAndHandedOutOldestFirst) {
    // Both tags appear even where a test uses only one, because a list without "FireBall" or
    // "Warning" logs an error when built, and this test ends by expecting none.
    build({pooler({pool("FireBall", "BatInHand", 2), pool("Warning", "PipeInHand", 1)})});
    ObjectPool* p = ObjectPool::instance;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->poolDictionary.at("FireBall").size(), 2u);
    // The copies exist in the scene from the start but stay inactive until they are handed out.
    for (const auto& copy : p->poolDictionary.at("FireBall")) EXPECT_FALSE(copy->activeSelf());

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject* first = p->SpawnFromPool("FireBall", {1, 2, 3}, turned);
    GameObject* second = p->SpawnFromPool("FireBall", {4, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* third = p->SpawnFromPool("FireBall", {7, 1, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(third, first) << "size 2: the third request takes the first copy back";
    EXPECT_TRUE(third->activeSelf());
    // The reused copy also has to leave (1, 2, 3), where the first request had put it.
    EXPECT_EQ(third->transform().position(), glm::vec3(7, 1, 0));
    // Taking the first copy back does not touch the second, which remains active where it was
    // placed.
    EXPECT_TRUE(second->activeSelf()) << "copies are never returned";

    GameObject* warning = p->spawnFromPoolAt("Warning", {2, 0, 0});
    // The copy is turned by hand between two requests, so that a request which also reset the
    // rotation would show.
    warning->transform().setRotation(turned);
    EXPECT_EQ(p->spawnFromPoolAt("Warning", {5, 0, 0}), warning);
    EXPECT_EQ(warning->transform().position(), glm::vec3(5, 0, 0));
    // The dot product of two unit quaternions is 1 when they are equal; the tolerance allows for
    // float rounding.
    EXPECT_NEAR(glm::dot(warning->transform().rotation(), turned), 1, 1e-5f) << "position only";
    EXPECT_TRUE(cap.errors().empty());
}

TEST_F(ObjectPoolTest, ACopyDestroyedElsewhereLeavesTheLine) {
    build({pooler({pool("FireBall", "BatInHand", 2), pool("Warning", "PipeInHand", 1)})});
    ObjectPool* p = ObjectPool::instance;
    GameObject* first = p->SpawnFromPool("FireBall", {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* second = p->SpawnFromPool("FireBall", {2, 0, 0}, glm::quat(1, 0, 0, 0));
    destroy(first);
    // The destruction takes effect during a frame, so one is run before the pool is asked again.
    engine.runFrames(1);
    // By age it would be the destroyed copy's turn. With that one out of the line only the second
    // is left, and both requests get it.
    EXPECT_EQ(p->SpawnFromPool("FireBall", {3, 0, 0}, glm::quat(1, 0, 0, 0)), second);
    EXPECT_EQ(p->SpawnFromPool("FireBall", {4, 0, 0}, glm::quat(1, 0, 0, 0)), second);
}

// Every hand-out is heard by the copy's components that implement PooledObject, in component
// order: also ones added after the pool was built, and no longer one that has been destroyed.
TEST_F(ObjectPoolTest, EachHandOutIsHeardByTheCopysPooledComponentsInOrder) {
    // Writes its label and whether the object was active at the moment of the call, which shows
    // that a copy is activated before its components are told. `heard` starts as null and is used
    // unchecked, so it must be set before the first hand-out.
    struct Heard : Component, PooledObject {
        std::vector<std::string>* heard = nullptr;
        std::string label;
        void OnObjectSpawn() override { heard->push_back(label + (gameObject().activeSelf() ? " active" : " inactive")); }
    };
    build({pooler({pool("FireBall", "BatInHand", 1), pool("Warning", "PipeInHand", 1)})});
    ObjectPool* p = ObjectPool::instance;
    GameObject* copy = p->poolDictionary.at("FireBall").front().get();
    std::vector<std::string> heard;
    Heard* first = copy->addComponent<Heard>();
    // A component that is not a PooledObject sits between the two listeners; it must be passed
    // over without ending the round.
    copy->addComponent<Component>();
    Heard* second = copy->addComponent<Heard>();
    first->heard = second->heard = &heard;
    first->label = "first";
    second->label = "second";

    p->SpawnFromPool("FireBall", {1, 0, 0}, glm::quat(1, 0, 0, 0));
    p->spawnFromPoolAt("FireBall", {2, 0, 0});  // size 1: the same copy again
    // Two requests to two listeners give four entries, so SpawnFromPool() and spawnFromPoolAt()
    // both notify.
    EXPECT_EQ(heard, (std::vector<std::string>{"first active", "second active", "first active", "second active"}));

    engine.scene().destroy(first);
    engine.runFrames(1);
    // Emptied so that the next comparison covers only the hand-out after the removal.
    heard.clear();
    p->SpawnFromPool("FireBall", {3, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"second active"}));
}

TEST_F(ObjectPoolTest, BadPoolListsAreReportedWhenBuiltAndRequestsReturnNothing) {
    struct Case {
        const char* what;
        nlohmann::json pools;
        std::string error;
    };
    // Several pools in braces become a JSON array, but braces around a single one may be read as
    // that pool itself, so the one-pool case calls json::array() explicitly.
    const Case cases[] = {
        {"doubled", {pool("FireBall", "BatInHand", 1), pool("FireBall", "PipeInHand", 3), pool("Warning", "BatInHand", 1)},
         "R_ObjectPooler on Pool: _pools/1: the tag \"FireBall\" is configured twice; the first pool stands"},
        {"missing", nlohmann::json::array({pool("FireBall", "BatInHand", 1)}), "R_ObjectPooler on Pool: no pool has the tag \"Warning\" that the game asks for"},
        {"empty", {pool("FireBall", "BatInHand", 0), pool("Warning", "BatInHand", 1)},
         "R_ObjectPooler on Pool: _pools/0: the pool \"FireBall\" has size 0"},
        {"no tag", {pool("", "BatInHand", 1), pool("FireBall", "BatInHand", 1), pool("Warning", "BatInHand", 1)},
         "R_ObjectPooler on Pool: _pools/0: the pool has no tag"},
    };
    for (const Case& c : cases) {
        // Each case is built from a reset fixture, so the pool and the errors looked at belong to
        // this list.
        reset();
        build({pooler(c.pools)});
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(cap.contains(c.error));
        ASSERT_NE(ObjectPool::instance, nullptr);
        // The results are ignored on purpose: in some cases the tag has no copies, and what counts
        // is that the request returns.
        ObjectPool::instance->SpawnFromPool("FireBall", {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ObjectPool::instance->spawnFromPoolAt("Warning", {0, 0, 0});
    }
    // The doubled tag kept its first pool of one copy.
    reset();
    build({pooler(cases[0].pools)});
    // The entries have sizes 1 and 3, so a count of 1 shows that the second neither replaced the
    // first (3) nor was added to it (4).
    EXPECT_EQ(ObjectPool::instance->poolDictionary.at("FireBall").size(), 1u);

    // A template name that does not exist stops the scene file at load, naming the entry.
    std::vector<std::string> errors;
    // This load is refused, and the requests for "Sparkles" further down still go to the pool
    // built just before.
    EXPECT_FALSE(SceneLoader::loadJson(engine.scene(),
                                       {{"version", 1}, {"objects", nlohmann::json::array({pooler(nlohmann::json::array({pool("FireBall", "NoSuchTemplate", 2)}))})}},
                                       "pooled", &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("_pools/0/prefab"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("NoSuchTemplate"), std::string::npos) << errors[0];

    // Cleared so that the count of errors below covers only the two requests that follow.
    cap.clear();
    EXPECT_EQ(ObjectPool::instance->SpawnFromPool("Sparkles", {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(ObjectPool::instance->spawnFromPoolAt("Sparkles", {0, 0, 0}), nullptr);
    // The two requests go through different functions, yet they share one report for the tag.
    EXPECT_EQ(cap.errors().size(), 1u) << "a tag without copies is reported once";
    EXPECT_TRUE(cap.contains("no pooled object with the tag \"Sparkles\""));
}

}  // namespace
}  // namespace bb::test
