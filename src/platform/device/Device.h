#pragma once
// device/: the device the game runs on: the clock (real or virtual, with local time), links
// opened in the browser, the device identifier, network reachability (Reachability.h). Uses
// log/ and store/.
//
// Services of the device the game runs on: opening a web link in the browser and the
// device's unique identifier.
#include <functional>
#include <string>
#include <string_view>

namespace bb::device {

/// An http or https address the browser may open: the scheme (any case) followed by "://",
/// a host, and no spaces or control characters anywhere.
bool isWebLink(std::string_view url);

/// Opens a web link in the device's browser: xdg-open started directly with the address as
/// its one argument (no shell reads it), not waited for. Anything but a web link is refused
/// with a log line naming it. False when refused or when the browser could not be started.
bool openUrl(std::string_view url);

/// Replaces how links are opened (headless runs and tests: nothing is started). The
/// address has passed the check already. An empty function restores the browser.
void setLinkOpener(std::function<bool(const std::string& url)> opener);

/// This device's identifier: 32 hexadecimal digits drawn at random once and kept in the
/// preference store, so it stays the same from run to run.
std::string uniqueIdentifier();

}  // namespace bb::device
