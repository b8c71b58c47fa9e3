// Lookups by component type, the cached "active in hierarchy" flag and the transforms' cached
// matrices: each must answer exactly as a walk over the live scene would, whatever changed.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "scene/Engine.h"

using namespace bb;

namespace {
struct Shape : Component {
    int id = 0;
};
struct Round : Shape {};
struct Boxy : Shape {};
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedRound : Round, Tagged {};

struct SceneLookup : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scene();

    template <class T>
    T* add(GameObject* o, int id) {
        T* c = o->addComponent<T>();
        c->id = id;
        return c;
    }
    template <class T>
    std::vector<int> ids(bool includeInactive = false) {
        std::vector<int> out;
        for (T* t : scene.findObjectsOfType<T>(includeInactive)) out.push_back(static_cast<Shape*>(t)->id);
        return out;
    }
};
}  // namespace

// Several derived types answer a query for their base in scene order: objects by creation,
// components by attachment — also a component added to an old object later.
TEST_F(SceneLookup, ABaseTypeFindsEveryDerivedTypeInSceneOrder) {
    GameObject* a = scene.createObject("A");
    GameObject* b = scene.createObject("B");
    add<Boxy>(b, 3);
    add<Round>(a, 1);
    add<TaggedRound>(b, 4);
    add<Boxy>(a, 2);  // after the others, but on the first object
    EXPECT_EQ(ids<Shape>(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ids<Round>(), (std::vector<int>{1, 4}));
    EXPECT_EQ(ids<Boxy>(), (std::vector<int>{2, 3}));
    // An interface the component implements beside its class.
    const auto tagged = scene.findObjectsOfType<Tagged>();
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(dynamic_cast<Shape*>(tagged[0])->id, 4);
    EXPECT_EQ(b->getComponent<Tagged>(), tagged[0]);
}

TEST_F(SceneLookup, QueriesFollowActivationDestructionAndLaterTypes) {
    GameObject* parent = scene.createObject("Parent");
    GameObject* child = scene.createObject("Child", parent);
    add<Round>(parent, 1);
    add<Round>(child, 2);
    EXPECT_EQ(ids<Shape>(), (std::vector<int>{1, 2}));  // asked before any Boxy exists

    parent->setActive(false);
    EXPECT_EQ(ids<Shape>(), (std::vector<int>{}));
    EXPECT_EQ(ids<Shape>(true), (std::vector<int>{1, 2}));
    parent->setActive(true);

    GameObject* late = scene.createObject("Late");
    add<Boxy>(late, 3);  // a new type after the base was first asked about
    EXPECT_EQ(ids<Shape>(), (std::vector<int>{1, 2, 3}));

    scene.destroy(child);  // flagged now, gone at the end of the frame
    EXPECT_EQ(ids<Shape>(), (std::vector<int>{1, 3}));
    engine.runFrames(1);
    EXPECT_EQ(ids<Shape>(true), (std::vector<int>{1, 3}));
    scene.destroy(late->getComponent<Boxy>());
    engine.runFrames(1);
    EXPECT_EQ(ids<Shape>(true), (std::vector<int>{1}));
}

// Lookups by tag answer as a walk over the scene would: in scene order, following every change
// of a tag (also back and forth between two lookups, and a copy's), switches and destruction.
TEST_F(SceneLookup, TagLookupsFollowEveryTagChangeInSceneOrder) {
    const auto names = [&](std::string_view tag) {
        std::string out;
        for (GameObject* o : scene.findAllWithTag(tag)) out += o->name;
        return out;
    };
    GameObject* a = scene.createObject("A");
    GameObject* b = scene.createObject("B");
    GameObject* c = scene.createObject("C", b);
    EXPECT_EQ(names("Coin"), "");
    c->tag = "Coin";
    a->tag = "Coin";
    EXPECT_EQ(names("Coin"), "AC");
    EXPECT_EQ(names("Untagged"), "B");
    EXPECT_EQ(scene.findWithTag("Coin"), a);

    a->tag = "Item";
    a->tag = "Coin";  // back again before anyone looks
    b->tag = a->tag;
    EXPECT_EQ(names("Coin"), "ABC");
    a->tag = std::string("Item");
    EXPECT_EQ(names("Coin"), "BC");
    EXPECT_EQ(names("Item"), "A");

    b->setActive(false);
    EXPECT_EQ(names("Coin"), "");
    EXPECT_EQ(scene.findWithTag("Coin"), nullptr);
    b->setActive(true);
    scene.destroy(c);  // flagged now, gone at the end of the frame
    EXPECT_EQ(names("Coin"), "B");
    engine.runFrames(1);
    EXPECT_EQ(names("Coin"), "B");
    GameObject* late = scene.createObject("Late");
    late->tag = "Coin";
    EXPECT_EQ(names("Coin"), "BLate");
}

// The first T of an object decides: a disabled one skips the whole object.
TEST_F(SceneLookup, FindObjectOfTypeSkipsAnObjectWhoseFirstComponentIsDisabled) {
    GameObject* a = scene.createObject("A");
    GameObject* b = scene.createObject("B");
    add<Round>(a, 1)->setEnabled(false);
    add<Round>(a, 2);
    add<Boxy>(b, 3);
    ASSERT_NE(scene.findObjectOfType<Shape>(), nullptr);
    EXPECT_EQ(scene.findObjectOfType<Shape>()->id, 3);
    EXPECT_EQ(scene.findObjectOfType<Shape>(true)->id, 1);
    EXPECT_EQ(scene.findObjectOfType<Tagged>(), nullptr);
}

TEST_F(SceneLookup, ActiveInHierarchyFollowsSwitchesAndMoves) {
    GameObject* root = scene.createObject("Root");
    GameObject* mid = scene.createObject("Mid", root);
    GameObject* leaf = scene.createObject("Leaf", mid);
    GameObject* other = scene.createObject("Other");
    struct Case {
        const char* step;
        std::function<void()> change;
        bool mid, leaf;
    };
    const Case cases[] = {
        {"root off", [&] { root->setActive(false); }, false, false},
        {"leaf off under an inactive root", [&] { leaf->setActive(false); }, false, false},
        {"root on, leaf still off", [&] { root->setActive(true); }, true, false},
        {"leaf on", [&] { leaf->setActive(true); }, true, true},
        {"other off", [&] { other->setActive(false); }, true, true},
        {"mid moved under inactive other", [&] { mid->transform().setParent(&other->transform()); }, false, false},
        {"mid moved back to the root", [&] { mid->transform().setParent(nullptr); }, true, true},
        {"leaf moved under inactive other", [&] { leaf->transform().setParent(&other->transform()); }, true, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(mid->activeInHierarchy(), c.mid) << c.step;
        EXPECT_EQ(leaf->activeInHierarchy(), c.leaf) << c.step;
    }
    GameObject* built = scene.createObject("Built", other);
    EXPECT_FALSE(built->activeInHierarchy());
}

// Game code writes the local fields directly, at any level of the chain; what a child reports
// must always be what a fresh walk computes.
TEST_F(SceneLookup, CachedWorldValuesFollowDirectWritesAnywhereAlongTheChain) {
    GameObject* root = scene.createObject("Root");
    GameObject* mid = scene.createObject("Mid", root);
    GameObject* leaf = scene.createObject("Leaf", mid);
    leaf->transform().localPosition = {0, 0, 1};
    const auto fresh = [&] {
        glm::mat4 m(1.0f);
        for (GameObject* o : {root, mid, leaf}) {
            const Transform& t = o->transform();
            m = m * glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
        }
        return m;
    };
    const std::function<void()> writes[] = {
        [&] { root->transform().localPosition.x += 2.0f; },
        [&] { mid->transform().localRotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0)); },
        [&] { root->transform().localScale = {2, 2, 2}; },
        [&] { glm::vec3& p = mid->transform().localPosition; p.y = 3.0f; },
        [&] { leaf->transform().setPosition({5, 0, 0}); },
        [&] { mid->transform().setParent(nullptr); },
    };
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        (void)leaf->transform().position();  // the cache is filled before each write
        writes[i]();
        const glm::mat4 expected = mid->transform().parent() ? fresh() : [&] {
            const Transform& m = mid->transform();
            const Transform& l = leaf->transform();
            return glm::scale(glm::translate(glm::mat4(1.0f), m.localPosition) * glm::mat4_cast(m.localRotation), m.localScale) *
                   glm::scale(glm::translate(glm::mat4(1.0f), l.localPosition) * glm::mat4_cast(l.localRotation), l.localScale);
        }();
        const glm::vec3 position = leaf->transform().position();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(position[k], expected[3][k], 1e-4f) << "write " << i;
    }
}

// The frame passes call only the types that define a hook, but every one of them: one defined
// by a base class, or only by the derived one, is still reached.
TEST_F(SceneLookup, FramePassesReachEveryTypeThatDefinesAHook) {
    static std::vector<std::string> calls;
    calls.clear();
    struct Ticking : Component {
        void onFrame() override { calls.push_back("frame"); }
        void onPhysicsTick() override { calls.push_back("tick"); }
    };
    struct InheritsTicking : Ticking {};
    struct LateOnly : Shape {
        void onLateFrame() override { calls.push_back("late"); }
    };
    GameObject* o = scene.createObject("O");
    o->addComponent<InheritsTicking>();
    o->addComponent<Round>();
    o->addComponent<LateOnly>();
    engine.runFrames(1, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "frame", "late"}));
    EXPECT_EQ(scene.componentsWithHook(Component::kFrameHook).size(), 1u);
}

// A batch destroyed at once leaves every other object, component and frame hook in its lists,
// in order — batches at the start, the middle and the end of the lists, a child with its parent,
// and a component added late to an old object.
TEST_F(SceneLookup, ABatchDestroyedTogetherLeavesTheRestOfTheListsInOrder) {
    struct Framed : Shape {
        void onFrame() override {}
    };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10; ++i) {
        GameObject* o = scene.createObject("O" + std::to_string(i), i == 6 ? objects[5] : nullptr);
        add<Round>(o, 100 + i);  // not in the frame hook's list
        add<Boxy>(o, 200 + i);
        add<Framed>(o, i);
        objects.push_back(o);
    }
    add<Round>(objects[1], 11);  // late: after every other component in the lists
    add<Round>(objects[0], 10);
    const std::vector<int> batches[] = {{0, 5, 9}, {1}, {2, 3, 4, 7, 8}};
    std::set<int> gone;
    for (const auto& batch : batches) {
        for (int i : batch) {
            scene.destroy(objects[std::size_t(i)]);
            gone.insert(i);
            if (i == 5) gone.insert(6);  // the child goes with it
        }
        engine.runFrames(1);
        std::vector<std::string> names;
        std::vector<int> framed;
        for (int i = 0; i < 10; ++i)
            if (!gone.count(i)) {
                names.push_back("O" + std::to_string(i));
                framed.push_back(i);
            }
        std::vector<std::string> live;
        for (GameObject* o : scene.objects()) live.push_back(o->name);
        EXPECT_EQ(live, names);
        std::vector<int> hooked;
        for (Component* c : scene.componentsWithHook(Component::kFrameHook)) hooked.push_back(static_cast<Shape*>(c)->id);
        EXPECT_EQ(hooked, framed);
        std::vector<int> all;
        for (Component* c : scene.components()) all.push_back(static_cast<Shape*>(c)->id);
        std::vector<int> expected;
        for (int i : framed) expected.insert(expected.end(), {100 + i, 200 + i, i});
        if (!gone.count(1)) expected.push_back(11);
        if (!gone.count(0)) expected.push_back(10);
        EXPECT_EQ(all, expected);
    }
}
