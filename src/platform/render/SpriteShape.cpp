/*
 * Works out, for a point in cell space, how far it lies from a sprite's outline and which grey it
 * is painted. A design holds a tree of shapes plus a list of details, and each step walks that
 * tree. The order matters: reflect fills the fields, check lists what is missing or out of range,
 * prepare derives the corners and unit normals, and then points can be sampled. Sampling does no
 * checking of its own and relies on check having found no problems.
 */
#include "render/SpriteShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace bb {

using glm::vec2;

// The numbers have to match the order of ShapeKind. None has no entry, so it stands for a kind
// that was not given.
std::span<const EnumEntry> enumEntries(ShapeKind) {
    static constexpr std::array<EnumEntry, 10> e{{{"circle", 0},
                                                  {"box", 1},
                                                  {"segment", 2},
                                                  {"ellipse", 3},
                                                  {"polygon", 4},
                                                  {"star", 5},
                                                  {"halfPlane", 6},
                                                  {"union", 7},
                                                  {"intersection", 8},
                                                  {"offset", 9}}};
    return e;
}

std::span<const EnumEntry> enumEntries(DetailKind) {
    static constexpr std::array<EnumEntry, 2> e{{{"band", 0}, {"fill", 1}}};
    return e;
}

float circleDistance(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// The box is shrunk by r on each side and the result grown back by r, which rounds the corners.
// With half 0.95 and r 0.4, the point (0.95, 0) gives q = (0.4, -0.55), length 0.4 and distance 0,
// on the edge. The corner (0.95, 0.95) gives about 0.57 - 0.4 = 0.17, outside.
float roundedBoxDistance(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

namespace {

float segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // h is the place of the nearest point along the segment; clamping it to the ends gives them
    // round caps. Equal ends would divide 0 by 0, which is why check refuses them.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float ellipse(vec2 p, vec2 c, vec2 radii) {
    const vec2 q = (p - c) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// Any simple polygon (winding test for the sign).
float polygon(vec2 p, const std::vector<vec2>& v) {
    // d stays a squared distance through the loop, so one square root at the end is enough.
    // Reading v[0] needs at least one corner.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that crosses the horizontal line through p on its right,
        // whether the edge runs up or down. An odd number of crossings leaves s negative, meaning
        // inside. Using >= at one end and < at the other keeps a corner level with p from being
        // counted for both edges of a rising or falling outline.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// NaN compares unequal even to itself, so a test against kUnset with == would not find a missing
// field.
bool unset(float f) { return std::isnan(f); }
bool unset(vec2 v) { return std::isnan(v.x) || std::isnan(v.y); }

}  // namespace

float SpriteShape::distance(vec2 p) const {
    switch (kind) {
        case ShapeKind::None: break;
        case ShapeKind::Circle: return circleDistance(p, centre, radius);
        case ShapeKind::Box: return roundedBoxDistance(p, centre, half, corner);
        case ShapeKind::Segment: return segment(p, from, to, radius);
        case ShapeKind::Ellipse: return ellipse(p, centre, radii);
        case ShapeKind::Polygon:
        case ShapeKind::Star: return polygon(p, corners_);
        case ShapeKind::HalfPlane: return normal.x * p.x + normal.y * p.y - offset;
        case ShapeKind::Union: {
            // Needs at least one part, which check demands. The smallest distance wins, so a point
            // inside one part is inside the union; the intersection below takes the largest, so
            // the point must be inside all of them.
            float d = parts[0].distance(p);
            for (std::size_t i = 1; i < parts.size(); ++i) d = std::min(d, parts[i].distance(p));
            return d;
        }
        case ShapeKind::Intersection: {
            float d = parts[0].distance(p);
            for (std::size_t i = 1; i < parts.size(); ++i) d = std::max(d, parts[i].distance(p));
            return d;
        }
        // Subtracting moves the outline outwards: for a circle of radius 0.5 grown by 0.1, a point
        // 0.55 from the centre gets 0.05 - 0.1 = -0.05 and is now inside.
        case ShapeKind::Offset: return shape->distance(p) - by;
    }
    // A shape without a kind counts as outside everywhere.
    return 1.0f;
}

// Can be run again without harm, as the corners are rebuilt from the fields and not added to. It
// goes down into nested shapes, so calling it on the outermost one is enough.
void SpriteShape::prepare() {
    if (kind == ShapeKind::Polygon) corners_ = points;
    if (kind == ShapeKind::Star) {
        corners_.clear();
        for (int i = 0; i < tips * 2; ++i) {
            // Angles run from straight up, since sine gives x and cosine gives y. Five tips make
            // ten corners 36 degrees apart, the even ones on the outer radius and the odd ones on
            // the inner.
            const float a = float(i) * 3.14159265f / float(tips);
            const float r = i % 2 == 0 ? outer : inner;
            corners_.push_back({r * std::sin(a) + centre.x, r * std::cos(a) + centre.y});
        }
    }
    // A normal of (0, 2) would double the distances and so sharpen the soft edge. The length test
    // keeps a zero normal from turning into NaN.
    if (kind == ShapeKind::HalfPlane && glm::length(normal) > 0.0f) normal = glm::normalize(normal);
    for (auto& part : parts) part.prepare();
    if (shape) shape->prepare();
}

void SpriteShape::check(const std::string& path, std::vector<std::string>& problems) const {
    const auto need = [&](bool missing, const char* field) {
        if (missing) problems.push_back(path + "/" + field + ": missing");
    };
    switch (kind) {
        // Without a kind no other field can be judged, so this is the one problem reported for the
        // shape.
        case ShapeKind::None: problems.push_back(path + "/kind: missing"); return;
        case ShapeKind::Circle: need(unset(radius), "radius"); break;
        case ShapeKind::Box: need(unset(half), "half"); break;
        case ShapeKind::Segment:
            need(unset(from), "from");
            need(unset(to), "to");
            need(unset(radius), "radius");
            // When only the second end is missing, the comparison with NaN is false, so just the
            // missing field is told.
            if (!unset(from) && from == to) problems.push_back(path + "/to: the same point as from");
            break;
        case ShapeKind::Ellipse:
            need(unset(radii), "radii");
            if (!unset(radii) && !(radii.x > 0 && radii.y > 0)) problems.push_back(path + "/radii: must be above 0");
            break;
        case ShapeKind::Polygon:
            if (points.size() < 3) problems.push_back(path + "/points: a polygon needs at least 3 corners");
            break;
        case ShapeKind::Star:
            if (tips < 2) problems.push_back(path + "/tips: a star needs at least 2 tips");
            need(unset(outer), "outer");
            need(unset(inner), "inner");
            break;
        case ShapeKind::HalfPlane:
            need(unset(normal), "normal");
            if (!unset(normal) && normal == vec2(0.0f)) problems.push_back(path + "/normal: must not be zero");
            break;
        case ShapeKind::Union:
        case ShapeKind::Intersection:
            if (parts.empty()) problems.push_back(path + "/parts: needs at least one shape");
            for (std::size_t i = 0; i < parts.size(); ++i) parts[i].check(path + "/parts/" + std::to_string(i), problems);
            break;
        case ShapeKind::Offset:
            need(unset(by), "by");
            if (!shape) problems.push_back(path + "/shape: missing");
            else shape->check(path + "/shape", problems);
            break;
    }
}

void SpriteShape::reflect(Reflector& r) {
    // The kind goes first because its value decides which of the fields below are visited.
    r.field("kind", kind);
    // Without a kind every field is taken, so the one problem told is the missing kind.
    const bool any = kind == ShapeKind::None && r.reading();
    const auto is = [&](std::initializer_list<ShapeKind> kinds) {
        return any || std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    using K = ShapeKind;
    if (is({K::Circle, K::Box, K::Ellipse, K::Star})) r.field("centre", centre);
    if (is({K::Circle, K::Segment})) r.field("radius", radius);
    if (is({K::Box})) {
        r.field("half", half);
        r.field("corner", corner);
    }
    if (is({K::Segment})) {
        r.field("from", from);
        r.field("to", to);
    }
    if (is({K::Ellipse})) r.field("radii", radii);
    if (is({K::Polygon})) r.field("points", points);
    if (is({K::Star})) {
        r.field("tips", tips);
        r.field("outer", outer);
        r.field("inner", inner);
    }
    if (is({K::HalfPlane})) {
        r.field("normal", normal);
        r.field("offset", offset);
    }
    if (is({K::Union, K::Intersection})) r.field("parts", parts);
    if (is({K::Offset})) {
        r.field("shape", shape);
        r.field("by", by);
    }
}

// The limiting shape's own outline counts as outside it. A band reaches to both sides of the
// outline, so a width of 0.05 paints a strip 0.1 across.
bool SpriteDetail::covers(vec2 p) const {
    if (within && !(within->distance(p) < 0.0f)) return false;
    const float d = shape.distance(p);
    return kind == DetailKind::Band ? std::abs(d) < width : d < 0.0f;
}

void SpriteDetail::check(const std::string& path, std::vector<std::string>& problems) const {
    if (kind == DetailKind::None) problems.push_back(path + "/kind: missing");
    if (kind == DetailKind::Band && unset(width)) problems.push_back(path + "/width: missing");
    if (unset(shade)) problems.push_back(path + "/shade: missing");
    else if (!(shade >= 0 && shade <= 1)) problems.push_back(path + "/shade: must be from 0 to 1");
    shape.check(path + "/shape", problems);
    if (within) within->check(path + "/within", problems);
}

void SpriteDetail::prepare() {
    shape.prepare();
    if (within) within->prepare();
}

void SpriteDetail::reflect(Reflector& r) {
    r.field("kind", kind);
    r.field("shape", shape);
    if (kind != DetailKind::Fill) r.field("width", width);  // a missing kind is the problem told
    r.field("shade", shade);
    r.field("within", within);
}

// A later detail replaces the shade of an earlier one and nothing is blended. Details leave the
// distance alone, so they cannot widen the sprite beyond its outline.
SpriteDesign::Sample SpriteDesign::at(vec2 p) const {
    Sample s{shape.distance(p)};
    for (const auto& detail : details)
        if (detail.covers(p)) s.shade = detail.shade;
    return s;
}

void SpriteDesign::check(const std::string& path, std::vector<std::string>& problems) const {
    if (name.empty()) problems.push_back(path + "/name: missing");
    shape.check(path + "/shape", problems);
    for (std::size_t i = 0; i < details.size(); ++i) details[i].check(path + "/details/" + std::to_string(i), problems);
}

void SpriteDesign::prepare() {
    shape.prepare();
    for (auto& d : details) d.prepare();
}

void SpriteDesign::reflect(Reflector& r) {
    r.field("name", name);
    r.field("aliases", aliases);
    r.field("shape", shape);
    r.field("details", details);
}

}  // namespace bb
