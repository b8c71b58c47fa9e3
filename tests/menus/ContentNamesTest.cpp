// Every name in the content that the code must know resolves: a component's type to a
// registered class, a state behaviour's type to a registered behaviour, a template to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "animation/StateBehaviour.h"
#include "scene/Reflect.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Walks a parsed JSON file recursively and gathers each unresolved name in faults instead of
// stopping, so one run reports them together. The test below feeds one Walk all the files, so
// types and faults add up across them.
struct Walk {
    fs::path templates;
    std::string faults;
    int types = 0;

    // list says which registry a "type" at this level belongs to; null means a "type" here is
    // ordinary data and goes unchecked.
    void visit(const nlohmann::json& j, const std::string& file, const std::string& path, const char* list) {
        if (j.is_object()) {
            const auto type = j.find("type");
            if (list && type != j.end() && type->is_string()) {
                const std::string name = type->get<std::string>();
                ++types;
                // list is a char pointer, so it becomes a std::string to compare text rather than
                // addresses.
                const bool known = std::string(list) == "behaviours" ? StateBehaviourRegistry::create(name) != nullptr
                                                                     : TypeRegistry::find(name) != nullptr;
                if (!known) faults += "\n" + file + ": " + path + "/type: no " + list + " type \"" + name + "\"";
            }
            const auto tmpl = j.find("template");
            // A name containing '$' is skipped, as it is not looked up as a literal file name.
            if (tmpl != j.end() && tmpl->is_string() && tmpl->get<std::string>().find('$') == std::string::npos &&
                !fs::exists(templates / (tmpl->get<std::string>() + ".json")))
                faults += "\n" + file + ": " + path + "/template: no template \"" + tmpl->get<std::string>() + "\"";
            for (const auto& [key, value] : j.items()) {
                // Any other key resets the list to null, so a "type" nested inside a component's
                // own fields is not looked up.
                const char* inner = key == "components" ? "components" : key == "behaviours" ? "behaviours" : nullptr;
                visit(value, file, path + "/" + key, inner);
            }
        } else if (j.is_array()) {
            // Elements inherit the array's list: "components": [{"type": ...}] checks the object
            // at components/0.
            for (std::size_t i = 0; i < j.size(); ++i) visit(j[i], file, path + "/" + std::to_string(i), list);
        }
    }
};

TEST(ContentNames, EveryComponentBehaviourAndTemplateNamedInTheContentExists) {
    const fs::path content(BB_CONTENT_DIR);
    Walk walk{content / "templates"};
    int files = 0;
    for (const char* folder : {"scenes", "templates", "levels", "animators"}) {
        for (const auto& entry : fs::directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions off, malformed JSON yields a discarded value, which the next line
            // reports with its path.
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << entry.path();
            walk.visit(j, entry.path().lexically_relative(content).string(), "", nullptr);
            ++files;
        }
    }
    // These floors keep a walk that found little or nothing from passing with empty faults.
    EXPECT_GT(files, 150);
    EXPECT_GT(walk.types, 500) << "the walk reaches the components";
    EXPECT_EQ(walk.faults, "");
}

}  // namespace
}  // namespace bb
