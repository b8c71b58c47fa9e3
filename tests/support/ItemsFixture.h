#pragma once
// A small street for the item and level-object tests: a ground, an audio player that names
// every sound asked of it in the log ("no sfx found with name: X"), and whatever objects a
// test adds. Tests step the virtual clock and look at the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DamageObject.h"
#include "core/IDamagable.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "scene/Random.h"
#include "data/SceneLoader.h"

namespace bb::test {

/// Something that can be hit and remembers each record it received.
class HitRecorder : public Component, public IDamagable {
public:
    std::vector<DamageObjectRef> hits;
    std::vector<std::string> sounds;  ///< the record's hit sound as it stood at each hit
    void Hit(DamageObjectRef d) override {
        sounds.push_back(d ? d->hitSFX : "");
        hits.push_back(std::move(d));
    }
};

/// A player's side of the item messages: the item paths it was told, in order.
class ItemEar : public Component {
public:
    std::vector<std::string> heard;  ///< "in <path>" / "out <path>"
    static void describe(TypeBuilder<ItemEar>& b) {
        b.op("ItemInRange", [](ItemEar& e, const Arg& a) { e.heard.push_back("in " + a.text); });
        b.op("ItemOutOfRange", [](ItemEar& e, const Arg& a) { e.heard.push_back("out " + a.text); });
    }
};

inline nlohmann::json object(const std::string& name, glm::vec3 at, nlohmann::json components,
                             const std::string& tag = "Untagged", const std::string& layer = "Default") {
    return {{"name", name}, {"tag", tag}, {"layer", layer}, {"position", {at.x, at.y, at.z}},
            {"components", std::move(components)}};
}

struct ItemsFixture : ::testing::Test {
    Engine engine;
    log::Capture cap;

    void SetUp() override {
        Random::seed(11);
        Prefs::deleteAll();
    }
    void TearDown() override { Prefs::deleteAll(); }

    /// Loads the ground, the audio player and the given objects, then runs one frame.
    void build(const std::vector<nlohmann::json>& objects, bool ground = true, bool audio = true) {
        nlohmann::json all = nlohmann::json::array();
        if (ground)
            all.push_back(object("Ground", {0, -0.5f, 0}, {{{"type", "BoxCollider"}, {"size", {60, 1, 10}}}}, "Untagged",
                                 "Environment"));
        if (audio) all.push_back(object("Audio", {0, 0, 0}, {{{"type", "AudioPlayer"}, {"useClipBank", false}}}));
        for (const auto& o : objects) all.push_back(o);
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", all}}, "street", &errors))
            << (errors.empty() ? "" : errors[0]);
        engine.runFrames(1);
    }

    /// An empty scene for the next case. note: a frame first, so no component spawned by the
    /// last case still waits for its onBegin when clearAll frees it (the engine's begin
    /// queue would then point at freed memory).
    void reset() {
        engine.runFrames(1);
        engine.scene().clearAll();
        cap.clear();
    }

    GameObject* find(const std::string& name) { return engine.scene().find(name); }
    template <class T>
    T* get(const std::string& name) {
        GameObject* o = find(name);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// Live objects whose name starts with `prefix`.
    int count(const std::string& prefix) {
        int n = 0;
        for (GameObject* o : engine.scene().objects())
            if (!o->destroyed() && o->name.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    bool heard(const std::string& sound) const { return cap.contains("no sfx found with name: " + sound); }
};

}  // namespace bb::test
