#pragma once
// Rigs as content: content/rigs/<name>.json, read through the one JSON reader. Its faults are
// named by the file, the JSON path and the problem.
//
//   {"version": 1,
//    "bones": [{"name": "hips", "offset": [0, 0.98, 0], "length": 0.12},
//              {"name": "torso", "parent": "hips", "offset": [0, 0.06, 0], "length": 0.52}, …],
//    "parts": [{"shape": "box", "bone": "hips", "centre": [0, -0.02, 0], "size": [0.36, 0.2, 0.22],
//               "colour": "pants"},
//              {"shape": "capsule", "bone": "upperArmL", "hang": 0.3, "radius": 0.068, "colour": "shirt"}, …]}
//
// Metres throughout. Bones come parents first; the first is the root and has no parent; a bone
// named after a pose channel (Bone, kBoneNames) turns with it. A part is either the unit
// primitive scaled by `size` around `centre` in its bone's space, or a limb that hangs `hang`
// metres down the bone's -Y with a `radius` (a capsule: centre [0, -hang/2, 0], size
// [2 radius, hang/2, 2 radius]).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/Rig.h"

namespace bb {

inline constexpr int kRigFormatVersion = 1;

/// A rig from its file's JSON; nothing, with one line per fault in `errors`, when it has faults.
std::optional<Rig> parseRig(const nlohmann::json& data, const std::string& file, std::string name,
                            std::vector<std::string>& errors);

/// The rig content/rigs/<name>.json of the current content folder, read once and kept; null,
/// with the faults a line each in `error`, when it cannot be read.
std::shared_ptr<const Rig> findRig(std::string_view name, std::string* error = nullptr);

}  // namespace bb
