#pragma once
// Scene and template files → live scene objects. A file is built whole before any of it goes
// live: a file with an error adds nothing to the scene, and every error names the file, the
// JSON path and the problem.
//
// Object format: {"name", "tag", "layer" (a layer name), "active", "position" [x,y,z],
// "rotation" [x,y,z] Euler degrees, "scale", "components": [{"type": "Name", fields…}],
// "children": […]}. {"template": "Name", …} places a copy of content/templates/Name.json,
// with name, tag, layer, active and transform overridden when given, fields of its
// components set by "set": {"TypeName": {fields…}, "Child/Path:TypeName": {fields…}}, extra
// "components" and "children" added after its own.
// Object references are paths of names from a root of the same file ("HUD/HealthBar"); inside
// a template, from the template's root.
//
// Parameters: a template may declare {"params": {"name": default, …}} (null: the use must give
// it); every string "$name" in its object becomes that value (any JSON). A use passes
// "with": {"name": value}. Undeclared names, on either side, are errors.
// Edits: "at": {"Child/Path": {…}} applies the keys of an object entry (name, active,
// position, "set", "components", "children", "at"; not "template") to a descendant, e.g. to
// add a panel's content inside its card.
// Repeats: in any list of objects, {"repeat": N, "step": [x,y,z], "objects": […]} builds the
// objects N times in turn; round i is moved by i steps and "#" in its names becomes i.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "scene/Scene.h"

namespace bb {

class SceneLoader {
public:
    /// {"version": 1, "objects": […]}: builds the roots without making them live.
    static std::optional<std::vector<GameObject*>> build(Scene& scene, const nlohmann::json& file,
                                                         const std::string& where,
                                                         std::vector<std::string>& errors);
    /// Builds and makes live a scene file's objects. On error nothing is added.
    static bool loadFile(Scene& scene, const std::string& path, std::vector<std::string>* errors);
    static bool loadJson(Scene& scene, const nlohmann::json& file, const std::string& where,
                         std::vector<std::string>* errors);

    /// A copy of a template, not yet live (null and errors on failure).
    static GameObject* buildTemplate(Scene& scene, std::string_view name, GameObject* parent,
                                     std::vector<std::string>& errors);
    /// A copy of a live object and its children; references inside the copy point at the
    /// copy, references outside it stay. Not yet live.
    static GameObject* buildClone(GameObject& original, GameObject* parent);

    /// The object, its components' fields and children as JSON (copies, debug dumps).
    static nlohmann::json dump(GameObject& root);
};

/// Spawns a copy of a template; hooks of its active parts run at once. Null (and a logged
/// error) when the template is missing or broken.
GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
/// Spawns a copy of a scene object.
GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

/// Destroys at the end of the frame, or after a delay in scaled seconds.
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component);

}  // namespace bb
