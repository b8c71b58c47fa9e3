/*
 * Builds a street picture out of boxes, cylinders, spheres, rigs, particles and UI images,
 * submitting each straight to the Renderer it is handed. drawDemoStreet runs the parts in turn
 * (road, buildings, lamps, cars, props, fighters, particles) and finishes with drawDemoHud when
 * the options ask for it. Positions are world units with y = 0 at the road surface, x along the
 * street and z growing away from the camera that demoStreetView sets up. Layout comes from loop
 * indices and fixed numbers, with no random draws, so the same options and time submit the same
 * picture.
 */
#include "DemoStreet.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "log/Log.h"
#include "render/RigFile.h"
#include "render/Sprite.h"

namespace bb {

namespace {
using glm::vec3;
using glm::vec4;

// The game's icons come from its sprite sheet, loaded before the street is drawn.
SpriteId icon(std::string_view name) {
    // An unknown name costs a log line, not the frame: the caller gets the plain White sprite and
    // drawing goes on.
    if (auto sprite = spriteFromName(name)) return *sprite;
    log::error("demo street: no sprite named \"", name, "\" (is the game's sprite sheet loaded?)");
    return SpriteId::White;
}

// Takes 0..255 channels and always gives full alpha; translucent colours in this code are written
// as vec4 instead.
vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// The scale applies before the move, so `centre` is the middle of the box. Something standing on
// the road needs centre.y at half its height, as the kerb has: 0.08 for a height of 0.16.
void box(Renderer& r, vec3 centre, vec3 size, vec4 color) {
    r.drawMesh(Primitive::Box, glm::scale(glm::translate(glm::mat4(1.0f), centre), size), color);
}

// A cylinder `height` long around the given axis ('y' upright, 'z' a wheel facing sideways).
void cylinder(Renderer& r, vec3 centre, float radius, float height, vec4 color, char axis = 'y') {
    // Translation, then rotation, then scale in the product means the scale acts first, along the
    // cylinder's own axis. Height therefore stays on local y whichever way the cylinder is turned.
    // The halved height goes with a mesh two units tall, the doubled radius with one a unit
    // across.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    if (axis == 'z') m = glm::rotate(m, glm::radians(90.0f), vec3(1, 0, 0));
    if (axis == 'x') m = glm::rotate(m, glm::radians(90.0f), vec3(0, 0, 1));
    r.drawMesh(Primitive::Cylinder, glm::scale(m, vec3(radius * 2.0f, height * 0.5f, radius * 2.0f)), color);
}

void sphere(Renderer& r, vec3 centre, float radius, vec4 color) {
    r.drawMesh(Primitive::Sphere, glm::scale(glm::translate(glm::mat4(1.0f), centre), vec3(radius * 2.0f)), color);
}

const vec4 kAsphalt = rgb(58, 60, 68);
const vec4 kLine = rgb(236, 232, 220);
const vec4 kYellow = rgb(240, 196, 60);
const vec4 kKerb = rgb(170, 168, 160);
const vec4 kPavement = rgb(150, 142, 132);
const vec4 kGlass = rgb(52, 70, 96);
const vec4 kFrame = rgb(236, 228, 210);

void road(Renderer& r) {
    // 0.2 thick and centred at -0.1, so its top lies exactly at y = 0, the level the cars and
    // fighters stand on.
    box(r, {0, -0.1f, 0}, {160, 0.2f, 8}, kAsphalt);
    // Dashes 2.2 long every 4.5 leave gaps of 2.3. Their tops sit at 0.01, just above the asphalt,
    // because faces at the same height would flicker against each other.
    for (float x = -70; x < 70; x += 4.5f) box(r, {x, 0.005f, 0}, {2.2f, 0.01f, 0.16f}, kLine);
    for (float z : {-3.6f, 3.6f}) box(r, {0, 0.005f, z}, {160, 0.01f, 0.12f}, kYellow);
    // kerbs, then pavements with their joints
    for (float z : {-4.15f, 4.15f}) box(r, {0, 0.08f, z}, {160, 0.16f, 0.3f}, kKerb);
    // Spans z 4.3 to 8.3, from the back of the kerb to the building fronts, with its top at 0.15.
    // Props and lamp shadows use that same 0.15, so they must change together.
    box(r, {0, 0.0f, 6.3f}, {160, 0.3f, 4}, kPavement);
    box(r, {0, 0.0f, -6.8f}, {160, 0.3f, 5}, kPavement);
    for (float x = -70; x < 70; x += 2.0f) {
        box(r, {x, 0.152f, 6.3f}, {0.05f, 0.005f, 4}, rgb(128, 120, 112));
        box(r, {x, 0.152f, -6.8f}, {0.05f, 0.005f, 5}, rgb(128, 120, 112));
    }
    // Ground behind the shop fronts, z 10 to 50, which carries on under the skyline.
    box(r, {0, 0.1f, 30}, {200, 0.2f, 40}, rgb(120, 114, 106));
}

struct Facade {
    float width;
    int floors;
    vec4 wall;
    vec4 trim;
    vec4 awning;
};

// `x` is the middle of the facade and z = 8.3 its front wall. Smaller z comes out towards the
// street, so each `z - something` below sets how far a detail stands proud of the wall.
void building(Renderer& r, float x, const Facade& f) {
    const float floorHeight = 3.2f, z = 8.3f, depth = 8.0f;
    // Three floors give 3 * 3.2 + 1 = 10.6; the extra metre is wall above the top row of windows.
    const float height = f.floors * floorHeight + 1.0f;
    box(r, {x, height * 0.5f, z + depth * 0.5f}, {f.width, height, depth}, f.wall);
    box(r, {x, height + 0.2f, z - 0.1f + depth * 0.5f}, {f.width + 0.3f, 0.4f, depth + 0.3f}, f.trim);
    box(r, {x, 0.45f, z - 0.05f}, {f.width, 0.9f, 0.2f}, f.trim);  // plinth
    // shop front: a door, a wide window and an awning over both
    const float door = x + f.width * 0.3f;
    box(r, {door, 1.25f, z - 0.06f}, {1.2f, 2.5f, 0.14f}, rgb(92, 58, 40));
    box(r, {door, 2.58f, z - 0.08f}, {1.5f, 0.16f, 0.18f}, f.trim);
    sphere(r, {door - 0.4f, 1.25f, z - 0.16f}, 0.05f, kYellow);
    // Door and window share the front without touching: on a facade 8 wide the glass runs from x -
    // 3.24 to x + 0.36, and the door starts at x + 1.8.
    const float shop = x - f.width * 0.18f;
    box(r, {shop, 1.6f, z - 0.04f}, {f.width * 0.45f, 1.7f, 0.1f}, kGlass);
    box(r, {shop, 2.5f, z - 0.07f}, {f.width * 0.48f, 0.12f, 0.14f}, kFrame);
    box(r, {x, 3.05f, z - 0.6f}, {f.width * 0.92f, 0.12f, 1.2f}, f.awning);
    box(r, {x, 2.85f, z - 1.18f}, {f.width * 0.92f, 0.4f, 0.05f}, f.awning);
    // Starts at 1 because the ground floor is the shop front, so a two-floor facade gets a single
    // row of windows.
    for (int floor = 1; floor < f.floors; ++floor) {
        const float y = floor * floorHeight + 1.7f;
        // About one window per 2.4 units, rounded down but at least two: width 9 gives 3, width 7
        // gives 2.
        const int count = std::max(2, int(f.width / 2.4f));
        for (int i = 0; i < count; ++i) {
            // Each window sits in the middle of an equal slot. Width 8 with 3 windows puts them at
            // x - 2.67, x and x + 2.67.
            const float wx = x - f.width * 0.5f + (i + 0.5f) * f.width / count;
            // The layers end at different depths so that each shows over the last: frame at z -
            // 0.12, glass at z - 0.16, centre bar at z - 0.17.
            box(r, {wx, y, z - 0.06f}, {1.2f, 1.7f, 0.12f}, kFrame);
            box(r, {wx, y, z - 0.1f}, {1.0f, 1.5f, 0.12f}, kGlass);
            box(r, {wx, y, z - 0.12f}, {0.06f, 1.5f, 0.1f}, kFrame);
            box(r, {wx, y - 0.92f, z - 0.2f}, {1.4f, 0.12f, 0.35f}, f.trim);  // sill
        }
        box(r, {x, floor * floorHeight + 0.55f, z - 0.05f}, {f.width, 0.14f, 0.16f}, f.trim);
    }
}

void buildings(Renderer& r) {
    const Facade facades[] = {
        {8.0f, 3, rgb(168, 76, 60), rgb(226, 214, 196), rgb(38, 120, 110)},
        {7.0f, 4, rgb(232, 214, 176), rgb(120, 96, 80), rgb(196, 60, 52)},
        {9.0f, 2, rgb(78, 136, 140), rgb(232, 226, 212), rgb(234, 170, 60)},
        {9.0f, 2, rgb(214, 160, 74), rgb(92, 70, 58), rgb(60, 90, 150)},
        {7.0f, 4, rgb(112, 130, 170), rgb(236, 230, 220), rgb(212, 94, 70)},
        {9.0f, 2, rgb(206, 118, 100), rgb(244, 236, 220), rgb(70, 130, 80)},
    };
    // `x` is the left edge of the next building, hence the half width added for its centre. One
    // round of six facades advances 49.6, and the loop stops after eleven buildings, the last
    // running from 41 to 48.
    float x = -42.0f;
    for (int i = 0; x < 44.0f; ++i) {
        const Facade& f = facades[i % 6];
        building(r, x + f.width * 0.5f, f);
        x += f.width + 0.1f;
    }
    // the skyline beyond, softened by the fog
    for (int i = 0; i < 14; ++i) {
        // The multiply and remainder scatter the heights without a random source: 14, 20.4, 26.8
        // for the first three, and never above 30.
        const float h = 14.0f + float((i * 37) % 11) * 1.6f;
        box(r, {-60.0f + i * 9.5f, h * 0.5f, 34.0f + float(i % 3) * 4.0f}, {8.5f, h, 6}, rgb(150, 158, 176));
    }
}

// The post stands at the kerb side of the pavement and the arm reaches back to z = 3.9, which
// hangs the lamp over the road.
void lampPost(Renderer& r, float x) {
    const vec4 metal = rgb(46, 60, 58);
    cylinder(r, {x, 0.25f, 4.75f}, 0.14f, 0.5f, metal);
    cylinder(r, {x, 2.4f, 4.75f}, 0.07f, 4.6f, metal);
    box(r, {x, 4.65f, 4.35f}, {0.12f, 0.1f, 0.9f}, metal);
    box(r, {x, 4.55f, 3.9f}, {0.4f, 0.14f, 0.5f}, metal);
    box(r, {x, 4.45f, 3.9f}, {0.3f, 0.06f, 0.4f}, rgb(255, 240, 190));
    r.drawBlobShadow({x, 0.15f, 4.75f}, 0.5f, 0.5f);
}

// `at` is the point on the road under the car's middle. The pale lights are on the -x end and the
// red ones on +x, so the car points towards -x.
void car(Renderer& r, vec3 at, vec4 paint) {
    const vec4 tyre = rgb(30, 30, 34), rim = rgb(190, 190, 196);
    r.drawBlobShadow({at.x, 0.0f, at.z}, 2.6f, 0.55f);
    box(r, at + vec3(0, 0.62f, 0), {4.2f, 0.7f, 1.8f}, paint);
    box(r, at + vec3(0.25f, 1.25f, 0), {2.3f, 0.62f, 1.62f}, paint);
    // Both glass boxes share the cabin's centre and poke out of it in one direction only: this one
    // by 0.02 at each side, the next by 0.03 at each end. Elsewhere the paint covers them and
    // reads as pillars and roof.
    box(r, at + vec3(0.25f, 1.25f, 0), {2.1f, 0.5f, 1.66f}, kGlass);  // side windows
    box(r, at + vec3(0.25f, 1.25f, 0), {2.36f, 0.46f, 1.5f}, kGlass);  // front and rear glass
    box(r, at + vec3(0, 0.35f, 0), {4.3f, 0.22f, 1.84f}, rgb(50, 50, 56));  // bumpers and sills
    for (float side : {-1.0f, 1.0f}) {
        box(r, at + vec3(2.08f * side, 0.72f, 0.6f), {0.06f, 0.16f, 0.32f}, side < 0 ? rgb(255, 250, 220) : rgb(210, 40, 40));
        box(r, at + vec3(2.08f * side, 0.72f, -0.6f), {0.06f, 0.16f, 0.32f}, side < 0 ? rgb(255, 250, 220) : rgb(210, 40, 40));
        for (float zs : {-1.0f, 1.0f}) {
            // The centre height equals the radius, so the tyre just touches the road. The rim has
            // the same length but sits 0.02 further out, so it shows on the outer face.
            cylinder(r, at + vec3(1.3f * side, 0.36f, 0.82f * zs), 0.36f, 0.26f, tyre, 'z');
            cylinder(r, at + vec3(1.3f * side, 0.36f, 0.84f * zs), 0.2f, 0.26f, rim, 'z');
        }
    }
}

// `at` is the point the prop stands on. Bands and lids are slightly wider than the body, such as
// 0.335 round a 0.32 barrel, or they would vanish inside it.
void prop(Renderer& r, int kind, vec3 at) {
    switch (kind % 3) {
        case 0:  // oil barrel
            r.drawBlobShadow(at, 0.55f);
            cylinder(r, at + vec3(0, 0.5f, 0), 0.32f, 1.0f, rgb(40, 96, 150));
            cylinder(r, at + vec3(0, 0.3f, 0), 0.335f, 0.06f, rgb(30, 70, 110));
            cylinder(r, at + vec3(0, 0.7f, 0), 0.335f, 0.06f, rgb(30, 70, 110));
            break;
        case 1:  // wooden crate
            r.drawBlobShadow(at, 0.7f);
            box(r, at + vec3(0, 0.45f, 0), {0.9f, 0.9f, 0.9f}, rgb(176, 128, 74));
            box(r, at + vec3(0, 0.45f, 0), {0.94f, 0.12f, 0.94f}, rgb(132, 92, 52));
            break;
        default:  // bin
            r.drawBlobShadow(at, 0.5f);
            cylinder(r, at + vec3(0, 0.45f, 0), 0.3f, 0.9f, rgb(70, 110, 70));
            cylinder(r, at + vec3(0, 0.93f, 0), 0.33f, 0.08f, rgb(50, 80, 50));
            break;
    }
}

// Turns about the object's own origin, then moves it into place. A yaw of +90 swings local +z
// round to world +x.
glm::mat4 facing(vec3 at, float yawDegrees) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(yawDegrees), vec3(0, 1, 0));
}

}  // namespace

void drawDemoHud(Renderer& r, float time) {
    // Right-hand and lower items are measured back from this size, so they keep their distance
    // from the edges at other resolutions.
    const glm::vec2 ui = r.uiSize();
    const vec4 panel(0.08f, 0.09f, 0.14f, 0.78f), gold = rgb(255, 200, 50), white(1.0f);
    // player bar: portrait, name, health
    r.drawUiImage({24, 20, 84, 84}, {SpriteId::Circle, rgb(30, 34, 48)});
    r.drawUiImage({30, 26, 72, 72}, {SpriteId::Circle, rgb(226, 84, 64)});
    r.drawUiImage({44, 38, 44, 44}, {icon("fist"), white});
    r.drawUiRect({112, 56, 360, 30}, panel, 8);
    // Filled to 0.72 of its 352 width, about 253 units, inside a panel that leaves a 4 unit
    // border.
    UiImage health{SpriteId::White, rgb(92, 214, 96), FillMethod::Horizontal, 0.72f};
    health.cornerRadius = 6;
    r.drawUiImage({116, 60, 352, 22}, health);
    r.drawText("AXEL", {116, 22}, {28, white, TextAlign::Left, true, 2.5f});
    // enemy bar on the right
    r.drawUiRect({ui.x - 392, 56, 300, 24}, panel, 6);
    UiImage enemy{SpriteId::White, rgb(232, 70, 60), FillMethod::Horizontal, 0.4f, 1};
    enemy.cornerRadius = 5;
    r.drawUiImage({ui.x - 388, 60, 292, 16}, enemy);
    r.drawText("BIG JOE", {ui.x - 92, 24}, {24, white, TextAlign::Right, true, 2.0f});
    // coins and pause
    r.drawUiRect({ui.x / 2 - 90, 18, 180, 44}, panel, 22);
    r.drawUiImage({ui.x / 2 - 84, 22, 36, 36}, {icon("coin"), gold});
    r.drawText("1,250", {ui.x / 2 + 40, 26}, {30, gold, TextAlign::Centre, true, 0});
    r.drawUiImage({ui.x - 76, 20, 56, 56}, {SpriteId::Circle, panel});
    r.drawUiImage({ui.x - 62, 34, 28, 28}, {icon("pause"), white});
    // stick and action buttons
    r.drawUiImage({60, ui.y - 250, 190, 190}, {SpriteId::Ring, vec4(1, 1, 1, 0.35f)});
    r.drawUiImage({110, ui.y - 200, 90, 90}, {SpriteId::Circle, vec4(1, 1, 1, 0.45f)});
    struct Button {
        glm::vec2 at;
        SpriteId icon;
        vec4 color;
    };
    // These positions are centres, unlike the corner positions drawUiImage takes, so the loop
    // subtracts half of each image's size.
    const Button buttons[] = {{{ui.x - 150, ui.y - 150}, icon("fist"), rgb(230, 80, 60)},
                              {{ui.x - 270, ui.y - 110}, icon("foot"), rgb(60, 140, 230)},
                              {{ui.x - 120, ui.y - 270}, icon("jumpArrow"), rgb(90, 200, 110)},
                              {{ui.x - 250, ui.y - 230}, icon("shield"), rgb(240, 180, 50)}};
    for (const Button& b : buttons) {
        r.drawUiImage({b.at.x - 48, b.at.y - 48, 96, 96}, {SpriteId::Circle, vec4(0, 0, 0, 0.35f)});
        r.drawUiImage({b.at.x - 44, b.at.y - 44, 88, 88}, {SpriteId::Circle, b.color});
        r.drawUiImage({b.at.x - 26, b.at.y - 26, 52, 52}, {b.icon, white});
    }
    // mega combo: a radial cooldown over a lightning button
    const glm::vec2 mega(ui.x - 370, ui.y - 80);
    r.drawUiImage({mega.x - 40, mega.y - 40, 80, 80}, {SpriteId::Circle, rgb(60, 40, 90)});
    // The fill starts at 0.65, grows by 0.1 a second and wraps below 1, so it empties at 3.5
    // seconds and then every 10.
    r.drawUiImage({mega.x - 40, mega.y - 40, 80, 80},
                  {SpriteId::Circle, rgb(170, 90, 230), FillMethod::Radial360, std::fmod(0.65f + time * 0.1f, 1.0f), 2});
    r.drawUiImage({mega.x - 22, mega.y - 22, 44, 44}, {icon("lightning"), white});
    // three stars and the wave banner
    for (int i = 0; i < 3; ++i)
        r.drawUiImage({ui.x / 2 - 66 + i * 44.0f, 70, 40, 40}, {icon("star"), i < 2 ? gold : vec4(1, 1, 1, 0.3f)});
    r.drawText("WAVE 1 - FIGHT!", {ui.x / 2, 130}, {54, rgb(255, 214, 64), TextAlign::Centre, true, 4, rgb(120, 30, 20)});
    r.drawUiImage({ui.x - 140, ui.y - 44, 24, 24}, {icon("heart"), rgb(236, 70, 90)});
    r.drawText("x 3", {ui.x - 110, ui.y - 46}, {26, white, TextAlign::Left, false, 2});
}

const Rig& demoRig() {
    // The rig is looked up on the first call only; the static pointer then keeps it alive, so the
    // returned reference stays good for later calls.
    static const std::shared_ptr<const Rig> rig = [] {
        std::string error;
        auto found = findRig("Humanoid", &error);
        if (!found) {
            log::error(error);
            std::abort();
        }
        return found;
    }();
    return *rig;
}

// `sway` counts whole cycles, so 0 and 1 give the same stance and larger values simply carry on.
// At 0.25 the sine is 1: the hips rise to -0.055 and the torso leans 10 instead of 8.
Pose guardPose(float sway) {
    Pose p;
    const float s = std::sin(sway * 6.2831853f);
    p.hipsOffset = {0, -0.07f + s * 0.015f, 0};
    auto set = [&](Bone b, glm::vec3 a) { p.angles[std::size_t(b)] = a; };
    set(Bone::Hips, {0, 20, 0});
    set(Bone::Torso, {8 + s * 2, -15, 0});
    set(Bone::Head, {-6, -8, 0});
    set(Bone::UpperArmL, {-55, 0, 28});
    set(Bone::LowerArmL, {-110, 0, 0});
    set(Bone::UpperArmR, {-35, 0, -22});
    set(Bone::LowerArmR, {-115, 0, 0});
    set(Bone::UpperLegL, {-28, 0, 6});
    set(Bone::LowerLegL, {32, 0, 0});
    set(Bone::FootL, {-4, 0, 0});
    set(Bone::UpperLegR, {16, 0, -6});
    set(Bone::LowerLegR, {26, 0, 0});
    set(Bone::FootR, {-30, 0, 0});
    return p;
}

// The camera stands across the road from the shops, tilted 5 degrees down. Shop fronts straight
// ahead are 21.3 units off, nearer than fogStart, while the skyline begins some 44 away, well
// inside the fog range.
FrameView demoStreetView(glm::ivec2 viewport) {
    FrameView v;
    v.viewport = viewport;
    v.camera.position = {0.0f, 3.9f, -13.0f};
    v.camera.rotation = glm::angleAxis(glm::radians(5.0f), vec3(1, 0, 0));
    v.camera.fov = 48.0f;
    v.camera.clearColor = rgb(150, 196, 230);
    v.light.direction = {-0.45f, -0.8f, 0.35f};
    v.fogStart = 25.0f;
    v.fogEnd = 90.0f;
    return v;
}

void drawDemoStreet(Renderer& r, const DemoStreetOptions& options) {
    road(r);
    buildings(r);
    for (float x = -40; x <= 40; x += 11) lampPost(r, x);
    car(r, {-7.5f, 0, 2.6f}, rgb(214, 58, 50));
    car(r, {6.5f, 0, 2.6f}, rgb(60, 110, 200));
    car(r, {18.0f, 0, 2.6f}, rgb(240, 190, 60));
    for (int i = 0; i < options.props; ++i) {
        // Spreads the props over 32 units from x = -16, whatever their number. With 8 the step is
        // 4, and odd ones shift by 0.6: -16, -11.4, -8, -3.4.
        const float x = -16.0f + float(i) * 32.0f / float(std::max(options.props, 1)) + float(i % 2) * 0.6f;
        prop(r, i, {x, 0.15f, 5.2f + float(i % 3) * 0.5f});
    }

    // 0.8 cycles a second, so one breath takes 1.25 seconds.
    const float sway = options.time * 0.8f;
    RigColors hero;
    r.drawBlobShadow({0.3f, 0.0f, -0.6f}, 0.55f);
    r.drawRig(demoRig(), guardPose(sway), facing({0.3f, 0, -0.6f}, -70), hero);
    const RigColors gangs[] = {
        {rgb(140, 96, 70), rgb(30, 20, 14), rgb(70, 70, 80), rgb(40, 44, 52), rgb(20, 20, 22), rgb(140, 96, 70)},
        {rgb(232, 190, 150), rgb(200, 160, 60), rgb(60, 140, 90), rgb(90, 70, 50), rgb(60, 40, 30), rgb(232, 190, 150)},
        {rgb(200, 150, 110), rgb(20, 20, 20), rgb(120, 60, 150), rgb(30, 30, 36), rgb(200, 200, 200), rgb(60, 60, 60)},
    };
    for (int i = 0; i < options.enemies; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Enemies come in pairs, one on each side, and i / 2 drops the remainder on purpose: x
        // runs -2.4, 2.4, -3.9, 3.9. The z term cycles through five depths from -1.8 to 1.4, so
        // they don't stand in a line.
        const vec3 at(side * (2.4f + float(i / 2) * 1.5f), 0.0f, -1.8f + float((i * 7) % 5) * 0.8f);
        r.drawBlobShadow(at, 0.55f);
        // The 0.13 offset per enemy keeps them from breathing in step, and the yaw turns each side
        // the opposite way, in towards the middle.
        r.drawRig(demoRig(), guardPose(sway + float(i) * 0.13f), facing(at, side < 0 ? 90.0f : -90.0f), gangs[i % 3]);
    }

    // a burst of hit sparks and a little street dust
    for (int i = 0; i < 24; ++i) {
        // Each spark is 2.4 radians on from the last, which spreads them round the circle, and
        // time turns the whole burst. The distance cycles through five rings, 0.15 to 0.39. The
        // 57.3 below turns this angle into degrees for the sprite's own rotation.
        const float a = float(i) * 2.39996f + options.time * 2.0f;
        const float d = 0.15f + float(i % 5) * 0.06f;
        r.drawParticle({vec3(-0.45f, 1.45f, -0.7f) + vec3(std::cos(a) * d, std::sin(a) * d, 0.0f), 0.16f,
                        vec4(1.0f, 0.8f - float(i % 4) * 0.12f, 0.25f, 0.9f), a * 57.3f, icon("star")});
    }
    for (int i = 0; i < 10; ++i)
        r.drawParticle({vec3(0.9f + float(i) * 0.12f, 0.12f + float(i % 3) * 0.05f, -0.5f), 0.35f,
                        vec4(0.75f, 0.72f, 0.66f, 0.35f), 0.0f, SpriteId::SoftCircle});
    if (options.hud) drawDemoHud(r, options.time);
}

}  // namespace bb
