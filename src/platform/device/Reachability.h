#pragma once
// Whether the device could reach the internet, as a phone reports its reachability: read from
// the system's state only, no traffic is sent. On Linux that is a default route in
// /proc/net/route on an interface that is up.
#include <optional>
#include <string_view>

namespace bb::device {

/// True when the device reports a way out to the internet (or the override says so).
bool isNetworkReachable();

/// A route table as /proc/net/route shows it (a line of column names, then "Iface Destination
/// Gateway Flags …" a line, addresses in hexadecimal): whether it holds a default route that is
/// up on an interface other than the loopback.
bool hasDefaultRoute(std::string_view routeTable);

/// Replaces the device's answer (settings, headless runs, tests); nullopt asks the device again.
void setReachabilityOverride(std::optional<bool> reachable);

}  // namespace bb::device
