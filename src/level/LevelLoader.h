#pragma once
// Levels are compact files under content/levels/<Name>.json, expanded here into scene objects:
// the street (a copy of the street kit, content/templates/StreetKit.json: road, kerbs,
// pavements, buildings, skyline, lamp posts, parked cars and props, with the level's values
// and what follows its length filled in), the start marker, the waves with their units and areas, coins, kill
// volumes and any extra objects, under one root that carries the level's EnemyWaveSystem.
//
// A scene references a level by name with a LevelLoader component: {"type": "LevelLoader",
// "level": "Belt1Level1"}. The level is built under the loader's object the first time that
// object becomes active — when the mode's controller switches the chosen level on — so only the
// level played is built, and its wave system is published before the fighter is asked for.
//
// Level file, version 1 (x is the fighting axis: the player walks from +x towards -x; z is the
// depth of the street, the camera looks from +z):
//   "version": 1, "title": text, "objective": text (shown before the fight), "prize": coins > 0,
//   "kind": "ordinary" | "bonus" | "timelimit" | "rescue", "time": seconds (timed kinds, > 0),
//   "maxAttackers": int (3), "slowMotionOnLastHit": bool (false), "slowMotionTime": s (1.5),
//   "start": {"position": [x, y, z], "rotation": [x, y, z] degrees},
//   "street": {"from": x, "to": x (< from), "buildings": [template names, repeated along the
//              far side], "colors": ["#RRGGBB" wall colours, cycled], "lampSpacing": m,
//              "cars": [x…], "props": [{"template": name, "x": x}…], "ends": "walls" | "quay"},
//   "waves": [{"name": text, "area": {"x": x, "width": m}, "enemies": [{"template": name,
//              "position": [x, z], "name": optional, "set": {component fields}}…]}…],
//   "coins": [[x, z]…], "killVolumes": [{"position": [x, y, z], "size": [x, y, z]}…],
//   "objects": [scene objects in the scene file format, placed as they are].
// Every wave but the last needs an area: the player walking into it starts the next wave.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/Component.h"

namespace bb {

class GameObject;
class Scene;

class LevelLoader : public Component {
public:
    static constexpr int kVersion = 1;

    std::string level;  ///< name under content/levels/

    /// Builds the level under this object (once).
    void onCreate() override;
    void reflect(Reflector& r) override;

    /// content/levels/<name>.json built and made live under `parent` (a root when null). Null,
    /// with errors naming the file, the JSON path and the problem, when the level is broken.
    static GameObject* load(Scene& scene, std::string_view name, GameObject* parent,
                            std::vector<std::string>& errors);
    /// The level file as one scene object in the scene file format; nullopt with errors when
    /// something is wrong. `where` names the file in the errors.
    static std::optional<nlohmann::json> expand(const nlohmann::json& level, const std::string& rootName,
                                                const std::string& where, std::vector<std::string>& errors);
    /// The names of every level file under content/levels/.
    static std::vector<std::string> levelNames();

private:
    bool built_ = false;
};

}  // namespace bb
