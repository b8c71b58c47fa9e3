/*
 * Bursts a barrel and later removes it. A blow or the AutoDestTime timer leads to Crushing, which
 * stops the intact prop, throws the chunks and may schedule DestructObject. That calls DestroyUnit
 * before it destroys the object.
 */
#include "actors/MetalBarrel.h"

#include "data/SceneLoader.h"
#include "log/Log.h"
#include "actors/PropBreakup.h"

namespace bb {

void MetalBarrel::onBegin() {
    PropBreakup::joinDestroyableLayer(gameObject());
    if (AutoDestroy) invoke(&MetalBarrel::Crushing, AutoDestTime);
    if (FireFX) FireFX->setActive(false);
    PropBreakup::randomisePitch(gameObject(), 1.0f, 1.3f);
}

void MetalBarrel::Hit(DamageObjectRef) {
    log::info("Hit");
    Crushing();
}

void MetalBarrel::Crushing() {
    // After a blow the timer set in onBegin is still pending; this flag makes its later call do
    // nothing, so chunks are thrown once.
    if (crushed_) return;
    crushed_ = true;
    if (FireFX) FireFX->setActive(false);
    PropBreakup::stopIntactProp(gameObject());
    PropBreakup::throwChunks(Chunks, ExplosionForce, ChunksRotation);
    if (DestroyAfterTime) invoke(&MetalBarrel::DestructObject, time);
}

void MetalBarrel::DestructObject() {
    // DestructObject can be called by name as well as by the timer; the flag limits DestroyUnit to
    // one call.
    if (removed_) return;
    removed_ = true;
    DestroyUnit();
    destroy(&gameObject());
}

void MetalBarrel::reflect(Reflector& r) {
    r.field("Chunks", Chunks);
    r.field("BurningTime", BurningTime);
    r.field("Health", Health);
    r.field("ExplosionForce", ExplosionForce);
    r.field("ChunksRotation", ChunksRotation);
    r.field("BreakByClick", BreakByClick);
    r.field("DestroyAfterTime", DestroyAfterTime);
    r.field("time", time);
    r.field("ExpLight", ExpLight);
    r.field("FireFX", FireFX);
    r.field("AutoDestroy", AutoDestroy);
    r.field("AutoDestTime", AutoDestTime);
}

void MetalBarrel::describe(TypeBuilder<MetalBarrel>& b) {
    describeActions(b);
    b.op("Crushing", &MetalBarrel::Crushing);
    b.op("DestructObject", &MetalBarrel::DestructObject);
}

BB_COMPONENT(MetalBarrel, "MetalBarrel");

}  // namespace bb
