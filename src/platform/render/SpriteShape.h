#pragma once
// The shapes a sprite sheet draws its sprites with: signed distances in cell space (-1..1
// across the sprite, y up, negative inside), combined by union, intersection and offset, and
// grey details painted over the white: an outline band of a shape, or a filled region, either
// one limited to inside another shape if asked.
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scene/Reflect.h"

namespace bb {

enum class ShapeKind { None = -1, Circle, Box, Segment, Ellipse, Polygon, Star, HalfPlane, Union, Intersection, Offset };
std::span<const EnumEntry> enumEntries(ShapeKind);

inline constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

/// Signed distances in cell space (negative inside) of the primitives sprites are drawn from.
float circleDistance(glm::vec2 p, glm::vec2 centre, float radius);
float roundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float corner);

/// One shape. The fields that count depend on the kind; in data only those are written.
struct SpriteShape {
    ShapeKind kind = ShapeKind::None;
    glm::vec2 centre{0.0f};            ///< circle, box, ellipse, star
    float radius = kUnset;             ///< circle; segment: half its thickness
    glm::vec2 half{kUnset};            ///< box: half its width and height
    float corner = 0.0f;               ///< box: radius of its rounded corners
    glm::vec2 from{kUnset}, to{kUnset};  ///< segment ends
    glm::vec2 radii{kUnset};           ///< ellipse
    std::vector<glm::vec2> points;     ///< polygon corners, in order (any simple polygon)
    int tips = 0;                      ///< star: its points, the first straight up
    float outer = kUnset, inner = kUnset;  ///< star: radius of the tips and of the notches
    glm::vec2 normal{kUnset};          ///< half-plane: inside where dot(normal, p) < offset
    float offset = 0.0f;
    std::vector<SpriteShape> parts;    ///< union, intersection
    std::shared_ptr<SpriteShape> shape;  ///< offset: the shape grown
    float by = kUnset;                 ///< offset: how far it grows (negative shrinks)

    /// Signed distance from `p` to the outline (call prepare() once first).
    float distance(glm::vec2 p) const;
    /// Problems with the fields, each "<path>: <problem>" under `path`; empty when drawable.
    void check(const std::string& path, std::vector<std::string>& problems) const;
    /// Works out what drawing needs (a star's corners) after reading.
    void prepare();
    void reflect(Reflector& r);

private:
    std::vector<glm::vec2> corners_;  ///< polygon and star, ready to draw
};

enum class DetailKind { None = -1, Band, Fill };
std::span<const EnumEntry> enumEntries(DetailKind);

/// A grey detail painted over a sprite's white, in list order (later ones over earlier).
struct SpriteDetail {
    DetailKind kind = DetailKind::None;
    SpriteShape shape;
    float width = kUnset;  ///< band: how far either side of the shape's outline it reaches
    float shade = kUnset;  ///< 0 black … 1 white
    std::shared_ptr<SpriteShape> within;  ///< only inside this shape, when given

    /// Whether the detail covers `p`.
    bool covers(glm::vec2 p) const;
    void check(const std::string& path, std::vector<std::string>& problems) const;
    void prepare();
    void reflect(Reflector& r);
};

/// A sprite of a sheet: its name, other names it answers to, its outline and its details.
struct SpriteDesign {
    std::string name;
    std::vector<std::string> aliases;
    SpriteShape shape;
    std::vector<SpriteDetail> details;

    struct Sample {
        float distance;      ///< to the outline
        float shade = 1.0f;  ///< grey detail inside (1 white)
    };
    Sample at(glm::vec2 p) const;
    void check(const std::string& path, std::vector<std::string>& problems) const;
    void prepare();
    void reflect(Reflector& r);
};

}  // namespace bb
