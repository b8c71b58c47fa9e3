// The one reader of outside JSON: every problem reads "file: /json/pointer: problem", numbers
// keep to their ranges, unknown keys and other versions are refused, and no broken file
// throws.
#include <gtest/gtest.h>

#include "TestDir.h"

#include <cstdio>
#include <fstream>

#include "data/JsonReflect.h"

using namespace bb;

namespace {

// Drives the JSON reader through one small format and compares the values and error texts that
// come out. readDoc parses a string, hands the tree to a JsonReader and returns its errors, so a
// case needs just a text and the message expected. Pair is the list element and reads itself
// through reflect, while the fields of Doc are named in readDoc. The last test goes through
// readJsonFile and the disk instead.
struct Pair {
    int n = 0;
    std::string name;
    void reflect(Reflector& r) {
        r.field("n", n);
        r.field("name", name);
    }
};

// A small format: {"version": 1, "count": 0..1000, "speed", "plain", "pairs": [{n, name}],
// "a": {"b/c": {"n"}, "x~y": {"n"}}}.
struct Doc {
    int count = 0;
    float speed = 0;
    int plain = 0;
    std::vector<Pair> pairs;
    int nested = 0;
    int tilde = 0;
};

std::vector<std::string> readDoc(const std::string& text, Doc& doc) {
    std::string error;
    const auto parsed = parseJson(text, "f.json", &error);
    // A text that does not parse yields the one error from parseJson, and no JsonReader is made
    // for it.
    if (!parsed) return {error};
    JsonReader r(*parsed, "f.json");
    // The fields are read only when version accepts the file, so {"count": 1} gives "/version:
    // missing" and count is not looked at.
    if (r.version(1)) {
        r.field("count", doc.count, Range{0, 1000});
        r.field("speed", doc.speed);
        r.field("plain", doc.plain);
        r.field("pairs", doc.pairs);
        r.object("a", [&] {
            // require differs from field in that an absent key is an error: an empty "b/c" object
            // gives "/a/b~1c/n: missing".
            r.object("b/c", [&] { r.require("n", doc.nested); });
            r.object("x~y", [&] { r.require("n", doc.tilde, Range{1, 9}); });
        });
        // It takes no list of names, so the calls above are what tells it the known keys; it has
        // to stay after them.
        r.checkUnknownKeys();
    }
    return r.errors();
}

}  // namespace

TEST(JsonReader, ReadsAGoodFileWhole) {
    Doc doc;
    // 4.0 is whole by value and reads into an int, and 1000 shows that the upper end of a range is
    // included. The second pair leaves out "name" without an error.
    const auto errors = readDoc(R"({"version": 1, "count": 1000, "speed": 2.5, "plain": -7,
        "pairs": [{"n": 1, "name": "one"}, {"n": 2}], "a": {"b/c": {"n": 3}, "x~y": {"n": 4.0}}})", doc);
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(doc.count, 1000);
    EXPECT_FLOAT_EQ(doc.speed, 2.5f);
    EXPECT_EQ(doc.plain, -7);
    ASSERT_EQ(doc.pairs.size(), 2u);
    EXPECT_EQ(doc.pairs[0].name, "one");
    EXPECT_EQ(doc.nested, 3);
    EXPECT_EQ(doc.tilde, 4);
}

TEST(JsonReader, EachProblemNamesTheFileThePointerAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;  // the first error, whole
    };
    // A JSON pointer writes ~ as ~0 and / as ~1, so the key "a/~b" appears as a~1~0b in the
    // pointer but plain in the quoted name. 18446744073709551615 is 2^64 - 1, more than a signed
    // 64-bit integer holds, and must still be printed unchanged. 1e39 fits a double but not a
    // float, so it is a range error; 1e400 does not fit a double either and fails in the parser.
    const Case cases[] = {
        {R"({"count": 1})", "f.json: /version: missing (expected 1)"},
        {R"({"version": 2})", "f.json: /version: unsupported version 2 (expected 1)"},
        {R"({"version": "1"})", "f.json: /version: unsupported version \"1\" (expected 1)"},
        {R"([1, 2])", "f.json: /: expected an object, got [1,2]"},
        {R"({"version": 1, "colour": 1})", "f.json: /colour: unknown field \"colour\""},
        {R"({"version": 1, "count": "many"})", "f.json: /count: expected a whole number, got \"many\""},
        {R"({"version": 1, "count": 2.5})", "f.json: /count: expected a whole number, got 2.5"},
        {R"({"version": 1, "count": 1001})", "f.json: /count: 1001 is out of range [0, 1000]"},
        {R"({"version": 1, "count": -1})", "f.json: /count: -1 is out of range [0, 1000]"},
        {R"({"version": 1, "plain": 3000000000})", "f.json: /plain: 3000000000 is out of range [-2147483648, 2147483647]"},
        {R"({"version": 1, "plain": 18446744073709551615})",
         "f.json: /plain: 18446744073709551615 is out of range [-2147483648, 2147483647]"},
        {R"({"version": 1, "speed": 1e39})", "f.json: /speed: 1e+39 is out of range [-3.40282e+38, 3.40282e+38]"},
        {R"({"version": 1, "speed": true})", "f.json: /speed: expected a number, got true"},
        {R"({"version": 1, "pairs": [{"n": 1}, {"n": 1, "nam": "x"}]})", "f.json: /pairs/1/nam: unknown field \"nam\""},
        {R"({"version": 1, "pairs": {"n": 1}})", "f.json: /pairs: expected a list, got {\"n\":1}"},
        {R"({"version": 1, "a": {"b/c": {"n": "x"}}})", "f.json: /a/b~1c/n: expected a whole number, got \"x\""},
        {R"({"version": 1, "a": {"b/c": {}}})", "f.json: /a/b~1c/n: missing"},
        {R"({"version": 1, "a": {"x~y": {"n": 10}}})", "f.json: /a/x~0y/n: 10 is out of range [1, 9]"},
        {R"({"version": 1, "a": {"a/~b": 1}})", "f.json: /a/a~1~0b: unknown field \"a/~b\""},
        {R"({"version": 1, "speed": 1e400})", "f.json: /: not valid JSON: number overflow parsing '1e400'"},
        {R"({"version": 1, "count": )", "f.json: /: not valid JSON: parse error at line 1, column 25"},
    };
    for (const Case& c : cases) {
        Doc doc;
        const auto errors = readDoc(c.text, doc);
        ASSERT_FALSE(errors.empty()) << c.text;
        // Compares as many characters as the case gives, so an expectation may stop early, as the
        // last one does after the column.
        EXPECT_EQ(errors[0].substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

TEST(JsonReader, FilesThatCannotBeReadOrParsedAreErrorsNotExceptions) {
    std::string error;
    EXPECT_FALSE(readJsonFile("/nonexistent/f.json", &error));
    EXPECT_EQ(error, "/nonexistent/f.json: cannot be read");

    const std::string path = (bb::test::testDir("reader") / "test.json").string();
    // In turn: a number too large for a double, a list cut short, bytes that are not UTF-8, and an
    // empty file.
    for (const char* text : {"{\"a\": 1e999}", "{\"a\": [1, 2", "\xff\xfe", ""}) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before it is read back.
        std::ofstream(path, std::ios::binary) << text;
        error.clear();
        EXPECT_FALSE(readJsonFile(path, &error)) << text;
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(error.rfind(path + ": /: not valid JSON: ", 0), 0u) << error;
    }
    std::ofstream(path) << "{\"a\": 1 // a comment for whoever tunes it\n}";
    EXPECT_TRUE(readJsonFile(path, &error));
    std::remove(path.c_str());
}
