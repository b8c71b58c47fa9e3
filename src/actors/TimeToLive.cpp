/*
 * Schedules the object's own removal once, at the start. LifeTime must be set before onBegin,
 * which hands it to the delayed call.
 */
#include "actors/TimeToLive.h"

#include "data/SceneLoader.h"

namespace bb {

void TimeToLive::onBegin() { invoke(&TimeToLive::DestroyGO, LifeTime); }

void TimeToLive::DestroyGO() { destroy(&gameObject()); }

void TimeToLive::reflect(Reflector& r) { r.field("LifeTime", LifeTime); }

void TimeToLive::describe(TypeBuilder<TimeToLive>& b) { b.op("DestroyGO", &TimeToLive::DestroyGO); }

BB_COMPONENT(TimeToLive, "TimeToLive");

}  // namespace bb
