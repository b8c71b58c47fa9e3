#pragma once
// Whether the device could reach the internet, as a phone reports its reachability: read from
// the system's state only, no traffic is sent. On Linux that is a default route in
// /proc/net/route on an interface that is up.
#include <optional>

namespace bb::device {

/// True when the device reports a way out to the internet (or the override says so).
bool isNetworkReachable();

/// Replaces the device's answer (settings, headless runs, tests); nullopt asks the device again.
void setReachabilityOverride(std::optional<bool> reachable);

}  // namespace bb::device
