/*
 * Turns shape definitions into world-space boxes, spheres and capsules, and answers exact overlap
 * and ray questions about them. WorldShape::make() resolves size, rotation and sign once, and the
 * overlaps() overloads then pick a pair test by the shape's kind. Spheres and capsules are treated
 * as a point or segment with a radius, so their tests compare squared distances with squared
 * radii; two boxes use separating axes. Shapes that just touch count as overlapping.
 */
#include "physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bb {

ShapeDef ShapeDef::box(glm::vec3 size, glm::vec3 center) {
    ShapeDef d;
    d.kind = ShapeKind::Box;
    d.size = size;
    d.center = center;
    return d;
}

ShapeDef ShapeDef::sphere(float radius, glm::vec3 center) {
    ShapeDef d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    d.center = center;
    return d;
}

ShapeDef ShapeDef::capsule(float radius, float height, CapsuleDirection direction, glm::vec3 center) {
    ShapeDef d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.center = center;
    return d;
}

// `def.center` is not read here, so the caller must have worked the offset into `center`. The
// rotation must be a unit quaternion: the box tests rely on orthonormal axes.
WorldShape WorldShape::make(const ShapeDef& def, glm::vec3 center, const glm::quat& rotation) {
    WorldShape s{};
    s.kind = def.kind;
    switch (def.kind) {
    case ShapeKind::Box:
        // Full size becomes half extents; negative sizes count as positive.
        s.box = {center, glm::mat3_cast(rotation), glm::abs(def.size) * 0.5f};
        break;
    case ShapeKind::Sphere:
        s.sphere = {center, std::abs(def.radius)};
        break;
    case ShapeKind::Capsule: {
        glm::vec3 axis(0.0f);
        // The enum value serves as the component index, so it must be 0, 1 or 2.
        axis[static_cast<int>(def.direction)] = 1.0f;
        float r = std::abs(def.radius);
        // The height includes both caps. Height 1.8 and radius 0.3 put the segment's ends 0.6 from
        // the centre; a height below twice the radius gives a zero segment, that is a sphere.
        float halfLine = std::max(0.0f, std::abs(def.height) * 0.5f - r);
        glm::vec3 d = rotation * axis * halfLine;
        s.capsule = {center - d, center + d, r};
        break;
    }
    }
    return s;
}

namespace {

// Projects the point onto the line and clamps to the segment's ends. A segment of zero length is
// treated as the point `a`.
float pointSegmentDistance2(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Keeps the part of each coordinate that sticks out of the box, so a point inside gives 0. Local
// (3, 0.5, 0) with half (1, 1, 1) leaves (2, 0, 0), squared distance 4.
float pointBoxDistance2(glm::vec3 local, glm::vec3 half) {
    glm::vec3 d = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
    return glm::dot(d, d);
}

// The transpose is the inverse because the axes are orthonormal.
glm::vec3 toBox(const WorldBox& b, glm::vec3 p) { return glm::transpose(b.axes) * (p - b.center); }

/// Does the segment a→b (box frame) pass through the box?
bool segmentHitsBox(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
    glm::vec3 d = b - a;
    // t0..t1 is the stretch of the segment inside the slabs handled so far; once it is empty, the
    // segment misses the box.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the start alone decides
        // whether the segment lies between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float ta = (-half[i] - a[i]) * inv, tb = (half[i] - a[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

/// Squared distance from the segment a→b to the box (both in the box's frame). Between the
/// parameters where the segment crosses a face plane the squared distance is one quadratic,
/// so the minimum is exact: the least of each piece's minimum.
float segmentBoxDistance2(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
    glm::vec3 d = b - a;
    // Two ends plus at most two face crossings on three axes make eight.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    cuts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (float face : {-half[i], half[i]}) {
            float t = (face - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)   // at most eight: insertion sort
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < n; ++k) {
        // No face plane is crossed within a piece, so its midpoint tells which side of the faces
        // the whole piece is on.
        float t0 = cuts[k], t1 = cuts[k + 1], mid = 0.5f * (t0 + t1);
        float A = 0.0f, B = 0.0f, C = 0.0f;   // f(t) = A t² + B t + C on this piece
        for (int i = 0; i < 3; ++i) {
            float p = a[i] + d[i] * mid;
            float c;
            // On this axis the gap is c + d·t, measured from the nearer face. Axes on which the
            // piece lies between the faces add nothing. With a = 3, d = -4 and half = 1, c is 2
            // and the gap closes at t = 0.5.
            if (p > half[i])
                c = a[i] - half[i];
            else if (p < -half[i])
                c = a[i] + half[i];
            else
                continue;
            A += d[i] * d[i];
            B += 2.0f * c * d[i];
            C += c * c;
        }
        // Vertex of the parabola, held within the piece. With A = 0 the distance does not change
        // along the piece, so an end will do.
        float t = A > 0.0f ? std::clamp(-B / (2.0f * A), t0, t1) : t0;
        // Rounding can push the value slightly below zero.
        best = std::min(best, std::max(0.0f, (A * t + B) * t + C));
    }
    return best;
}

bool boxCapsule(const WorldBox& box, const WorldCapsule& c) {
    glm::vec3 a = toBox(box, c.a), b = toBox(box, c.b);
    // Settles capsules whose line enters the box before the longer distance search.
    if (segmentHitsBox(a, b, box.half)) return true;
    return segmentBoxDistance2(a, b, box.half) <= c.radius * c.radius;
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of 15
// axes, namely three face normals of each box and the nine cross products of their edges.
bool boxBox(const WorldBox& a, const WorldBox& b) {
    const float eps = 1e-6f;
    float R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // Nearly parallel edges have a cross product close to zero, where rounding alone could
            // look like a gap. The small addition prevents that, at the price of a tiny
            // overestimate of the extents.
            AR[i][j] = std::abs(R[i][j]) + eps;
        }
    glm::vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.half;
    const glm::vec3& eb = b.half;
    for (int i = 0; i < 3; ++i) {
        // Half length of `b` projected on axis i of `a`. Two aligned boxes with half 1 and centres
        // 2.5 apart are separated, as 2.5 exceeds 1 + 1.
        float rb = eb[0] * AR[i][0] + eb[1] * AR[i][1] + eb[2] * AR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AR[0][j] + ea[1] * AR[1][j] + ea[2] * AR[2][j];
        float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's edge i and b's edge j. It is not normalised,
            // which does no harm because both sides of the comparison scale alike.
            float ra = ea[i1] * AR[i2][j] + ea[i2] * AR[i1][j];
            float rb = eb[j1] * AR[i][j2] + eb[j2] * AR[i][j1];
            float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool boxSphere(const WorldBox& b, const WorldSphere& s) {
    return pointBoxDistance2(toBox(b, s.center), b.half) <= s.radius * s.radius;
}

bool sphereCapsule(const WorldSphere& s, const WorldCapsule& c) {
    float r = s.radius + c.radius;
    return pointSegmentDistance2(s.center, c.a, c.b) <= r * r;
}

/// First t ≥ 0 where the ray enters the sphere, or -1.
float raySphere(glm::vec3 o, glm::vec3 v, glm::vec3 c, float r) {
    // Solves the quadratic for a unit `v`; its leading coefficient is taken as 1. From 5 m away
    // towards a radius of 1, b = -5, cc = 24 and disc = 1, so t = 4.
    glm::vec3 m = o - c;
    float b = glm::dot(m, v);
    float cc = glm::dot(m, m) - r * r;
    // Outside and heading away: the roots would lie behind the origin.
    if (cc > 0.0f && b > 0.0f) return -1.0f;
    float disc = b * b - cc;
    if (disc < 0.0f) return -1.0f;
    // An origin inside the sphere has a negative first root, which becomes 0.
    return std::max(0.0f, -b - std::sqrt(disc));
}

}  // namespace

// Finds parameters s and t of the closest points on the two segments, both within 0..1. Segments
// shorter than the epsilon are handled as points first, which keeps the divisions below away from
// zero.
float segmentSegmentDistance2(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many pairs are equally close, so
            // s = 0 is taken and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s has to be found again for that end.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

// The query's type selects the overload and the stored shape's kind selects the test, which lets
// the world's overlap template serve the three query shapes.
bool overlaps(const WorldBox& q, const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Box: return boxBox(q, s.box);
    case ShapeKind::Sphere: return boxSphere(q, s.sphere);
    case ShapeKind::Capsule: return boxCapsule(q, s.capsule);
    }
    return false;
}

bool overlaps(const WorldSphere& q, const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Box: return boxSphere(s.box, q);
    case ShapeKind::Sphere: {
        glm::vec3 d = q.center - s.sphere.center;
        float r = q.radius + s.sphere.radius;
        return glm::dot(d, d) <= r * r;
    }
    case ShapeKind::Capsule: return sphereCapsule(q, s.capsule);
    }
    return false;
}

bool overlaps(const WorldCapsule& q, const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Box: return boxCapsule(s.box, q);
    case ShapeKind::Sphere: return sphereCapsule(s.sphere, q);
    case ShapeKind::Capsule: {
        // Two capsules meet when their centre lines come within the sum of the radii.
        float r = q.radius + s.capsule.radius;
        return segmentSegmentDistance2(q.a, q.b, s.capsule.a, s.capsule.b) <= r * r;
    }
    }
    return false;
}

// Expects a unit `v` and returns the distance to the entry point, or -1 for a miss. A ray that
// starts inside the shape is a miss too. Read `normal` only after a hit: it can be left unset, or
// be written for a surface beyond `maxDistance`.
float rayDistance(glm::vec3 o, glm::vec3 v, float maxDistance, const WorldShape& s, glm::vec3& normal) {
    float best = -1.0f;
    switch (s.kind) {
    case ShapeKind::Sphere: {
        const WorldSphere& sp = s.sphere;
        glm::vec3 m = o - sp.center;
        // Strict comparison: an origin exactly on the surface is not inside and can still hit at
        // distance 0.
        if (glm::dot(m, m) < sp.radius * sp.radius) return -1.0f;
        best = raySphere(o, v, sp.center, sp.radius);
        if (best >= 0.0f) normal = glm::normalize(o + v * best - sp.center);
        break;
    }
    case ShapeKind::Box: {
        const WorldBox& b = s.box;
        glm::mat3 inv = glm::transpose(b.axes);
        // In the box's frame the faces are axis-aligned, so the ray can be clipped against one
        // pair at a time.
        glm::vec3 lo = inv * (o - b.center), lv = inv * v;
        if (glm::all(glm::lessThan(glm::abs(lo), b.half))) return -1.0f;
        float t0 = 0.0f, t1 = maxDistance;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(lv[i]) < 1e-12f) {
                if (std::abs(lo[i]) > b.half[i]) return -1.0f;
                continue;
            }
            float invd = 1.0f / lv[i];
            float ta = (-b.half[i] - lo[i]) * invd, tb = (b.half[i] - lo[i]) * invd;
            // Moving in the positive direction, the ray enters through the negative face, whose
            // normal points back. From -5 along +1 with half 1, it enters at 4 and leaves at 6,
            // with sign -1.
            float enterSign = -1.0f;
            if (ta > tb) {
                std::swap(ta, tb);
                enterSign = 1.0f;
            }
            // The face entered last is the one where the ray gets into the box, so it supplies the
            // normal. On a tie the earlier axis stays.
            if (ta > t0) {
                t0 = ta;
                axis = i;
                sign = enterSign;
            }
            t1 = std::min(t1, tb);
            if (t0 > t1) return -1.0f;
        }
        // No face was entered beyond the origin, so there is no normal to give, and the result is
        // a miss.
        if (axis < 0) return -1.0f;
        best = t0;
        normal = b.axes[axis] * sign;
        break;
    }
    case ShapeKind::Capsule: {
        const WorldCapsule& c = s.capsule;
        if (pointSegmentDistance2(o, c.a, c.b) < c.radius * c.radius) return -1.0f;
        glm::vec3 hitCentre(0.0f);
        // Keeps the nearest of the candidate hits and ignores the -1 of a missed sphere. `centre`
        // is the point on the capsule's line from which the normal is taken.
        auto consider = [&](float t, glm::vec3 centre) {
            if (t >= 0.0f && (best < 0.0f || t < best)) {
                best = t;
                hitCentre = centre;
            }
        };
        glm::vec3 d = c.b - c.a;
        float len = glm::length(d);
        if (len > 1e-6f) {
            glm::vec3 u = d / len;
            glm::vec3 m = o - c.a;
            // Removing the parts along the axis leaves a circle problem in the plane across it,
            // with roots where the ray meets the endless cylinder.
            glm::vec3 vp = v - u * glm::dot(v, u), mp = m - u * glm::dot(m, u);
            float A = glm::dot(vp, vp), B = 2.0f * glm::dot(mp, vp), C = glm::dot(mp, mp) - c.radius * c.radius;
            float disc = B * B - 4.0f * A * C;
            // With A near zero the ray runs along the axis and can enter through the end spheres
            // alone.
            if (A > 1e-12f && disc >= 0.0f) {
                float t = (-B - std::sqrt(disc)) / (2.0f * A);
                float along = glm::dot(m + v * t, u);
                // Beyond the segment's ends the cylinder does not belong to the capsule; the
                // spheres below cover those parts.
                if (t >= 0.0f && along >= 0.0f && along <= len) consider(t, c.a + u * along);
            }
        }
        consider(raySphere(o, v, c.a, c.radius), c.a);
        consider(raySphere(o, v, c.b, c.radius), c.b);
        if (best >= 0.0f) normal = glm::normalize(o + v * best - hitCentre);
        break;
    }
    }
    // The sphere and capsule branches do not look at `maxDistance`, so the range is enforced here.
    if (best < 0.0f || best > maxDistance) return -1.0f;
    return best;
}

}  // namespace bb
