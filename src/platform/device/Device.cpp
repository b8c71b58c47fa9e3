/*
 * Opens web links and supplies a lasting identifier for the device. A link passes isWebLink first
 * and then goes to the replacement opener if one is set, otherwise to a browser process. The
 * identifier comes from the preference store, or is drawn and stored there when none of the right
 * length is found.
 */
#include "device/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <random>
#include <thread>
#include <vector>

#include "log/Log.h"
#include "store/Prefs.h"

// POSIX leaves this declaration to the program; the browser inherits the environment through it.
extern char** environ;

namespace bb::device {

namespace {
constexpr const char* kIdentifierKey = "DeviceUniqueIdentifier";

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> o;
    return o;
}

bool startBrowser(const std::string& url) {
    std::string program = "xdg-open";
    // The argument array wants writable char pointers and a null at its end.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Zero means the process was created; whether the page then opens is not known here.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        log::error("The browser could not be started for ", url);
        return false;
    }
    // Reap it whenever it ends; the game does not wait.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

// Just `s` is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool isWebLink(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // The unsigned cast keeps bytes above 0x7f from turning negative and being refused as control
    // characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    // A host: something before the path, query or fragment begins.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool openUrl(std::string_view url) {
    if (!isWebLink(url)) {
        log::error("Refused to open \"", url, "\": only http and https links are opened");
        return false;
    }
    // A string_view need not end in a null, which the process argument needs.
    const std::string link(url);
    if (opener()) return opener()(link);
    return startBrowser(link);
}

void setLinkOpener(std::function<bool(const std::string&)> o) { opener() = std::move(o); }

std::string uniqueIdentifier() {
    std::string id = Prefs::getString(kIdentifierKey);
    if (id.size() == 32) return id;
    std::random_device device;
    // Two draws fill the upper and lower half of the 64-bit seed.
    std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ device());
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += kHex[rng() & 15];
    Prefs::setString(kIdentifierKey, id);
    return id;
}

}  // namespace bb::device
