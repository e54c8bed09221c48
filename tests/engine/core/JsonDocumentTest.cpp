// The compact read-only document: it must hold exactly what the parsed Json tree holds (values,
// kinds of numbers, member order, repeated names), answer the readers' questions the same way,
// and refuse bad text with the same errors as ParseJson.
#include "engine/core/JsonDocument.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using Engine::Json;
using Engine::JsonDocument;
using Engine::JsonNode;

namespace {

std::string ContentFile(const std::string& path) {
    std::ifstream in(fs::path(HATCHLING_DEFAULT_CONTENT_DIR) / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Walks a view and a tree side by side with the questions readers ask of both.
void ExpectSame(JsonNode node, const Json& json, const std::string& where) {
    ASSERT_EQ(node.type(), json.type()) << where;
    EXPECT_EQ(node.is_number(), json.is_number()) << where;
    EXPECT_EQ(node.is_number_integer(), json.is_number_integer()) << where;
    EXPECT_EQ(node.is_number_unsigned(), json.is_number_unsigned()) << where;
    EXPECT_EQ(node.is_number_float(), json.is_number_float()) << where;
    switch (json.type()) {
    case Json::value_t::object: {
        ASSERT_EQ(node.size(), json.size()) << where;
        auto it = node.begin();
        for (auto expected = json.begin(); expected != json.end(); ++expected, ++it) {
            ASSERT_FALSE(it == node.end()) << where;
            EXPECT_EQ(it.key(), expected.key()) << where << ": member order";
            ExpectSame(it.value(), expected.value(), where + "/" + expected.key());
            auto found = node.find(expected.key());
            ASSERT_FALSE(found == node.end()) << where << "/" << expected.key();
            EXPECT_EQ(found.value().Identity(), it.value().Identity()) << where << "/" << expected.key();
        }
        EXPECT_TRUE(it == node.end()) << where;
        EXPECT_TRUE(node.find("no such member") == node.end()) << where;
        break;
    }
    case Json::value_t::array:
        ASSERT_EQ(node.size(), json.size()) << where;
        for (size_t i = 0; i < json.size(); ++i) {
            ExpectSame(node[i], json[i], where + "/" + std::to_string(i));
        }
        break;
    case Json::value_t::string:
        EXPECT_EQ(node.get<std::string>(), json.get<std::string>()) << where;
        break;
    case Json::value_t::boolean:
        EXPECT_EQ(node.get<bool>(), json.get<bool>()) << where;
        break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        if (!json.is_number_float()) { // a large double has no whole-number conversion
            EXPECT_EQ(node.get<int64_t>(), json.get<int64_t>()) << where;
            EXPECT_EQ(node.get<uint64_t>(), json.get<uint64_t>()) << where;
        }
        EXPECT_EQ(node.get<double>(), json.get<double>()) << where;
        EXPECT_EQ(node.dump(), json.dump()) << where;
        break;
    default:
        break;
    }
    EXPECT_EQ(node.size(), json.is_structured() ? json.size() : 0u) << where;
}

} // namespace

TEST(JsonDocument, HoldsWhatTheParsedTreeHolds) {
    const std::string texts[] = {
        // every kind of value, nested lists and objects, empty ones
        R"({"z": 1, "a": [true, false, null], "m": {"y": -3, "b": 18446744073709551615, "f": 0.25}})",
        R"({"lists": [[], {}, [[[[]]]], [{"a": [1, {"b": []}]}]], "n": null, "e": {}})",
        // numbers of every kind at their edges
        R"([0, -0.0, 1e300, -1e-300, 7, -9223372036854775808, 9223372036854775807, 18446744073709551615, 0.1, 2.5e-8])",
        // strings: escapes, unicode, the empty one, one repeated, one as long as a path
        R"(["\u00e9t\u00e9", "a\"b\\c", "", "again", "again", "prefabs/environment/parts/a-rather-long-name.json"])",
        // a name given twice keeps its first place and takes the last value, even a list's
        R"({"key": 1, "other": "x", "key": [2, 3], "last": {"k": true, "k": false}})",
        // names that are also values, names with pointer characters
        R"({"name": "name", "a/b": {"~c": "a/b"}, "": 0})",
        // what a top level can be
        R"("just a string")",
        "42",
        "-1.5",
        "null",
        "[]",
        // real content: the largest surroundings and a boss with overrides and references
        ContentFile("prefabs/environment/Jungle.json"),
        ContentFile("prefabs/bosses/Raptormon.json"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        ASSERT_GT(text.size(), 0u);
        const Json expected = Json::parse(text);
        std::string error;
        const auto parsed = Engine::ParseJsonDocument(text, "doc.json", error);
        ASSERT_TRUE(parsed) << error;
        ExpectSame(parsed->Root(), expected, "");
        EXPECT_EQ(parsed->Root().ToJson(), expected);
        EXPECT_EQ(parsed->Root().ToJson().dump(), expected.dump()) << "member order and number kinds";
        // A tree turned into a document is the same document.
        const JsonDocument copied = JsonDocument::FromJson(expected);
        ExpectSame(copied.Root(), expected, "");
        EXPECT_EQ(copied.Root().ToJson().dump(), expected.dump());
    }
}

TEST(JsonDocument, LargeContentIsSmallerThanItsText) {
    // The point of the form: a surroundings template is kept for the whole run.
    const std::string text = ContentFile("prefabs/environment/Jungle.json");
    std::string error;
    const auto parsed = Engine::ParseJsonDocument(text, "Jungle.json", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_LT(parsed->MemoryBytes(), text.size()) << "12 bytes a value and each string once";
}

TEST(JsonDocument, ViewsOutliveAMoveOfTheirDocument) {
    std::string error;
    auto parsed = Engine::ParseJsonDocument(R"({"a": [1, 2, {"b": "c"}]})", "doc.json", error);
    ASSERT_TRUE(parsed) << error;
    const JsonNode list = parsed->Root().find("a").value();
    JsonDocument moved = std::move(*parsed);
    parsed.reset();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].find("b").value().get<std::string>(), "c");
    EXPECT_EQ(moved.Root().find("a").value().Identity(), list.Identity());
}

TEST(JsonDocument, BadTextGivesParseJsonsErrors) {
    const std::string texts[] = {
        std::string(101, '[') + std::string(101, ']'),
        R"({"LevelNumber": 3, "x~y": {"a/b": [7, )" + std::string(300, '[') + std::string(300, ']') + "]}}",
        "{\"a\": [1, 2",
        R"({"a": {"b": [1, -1e400]}})",
        "1e999",
        "",
        "{} x",
        R"({"a": tru})",
        "\"unterminated",
    };
    for (const std::string& text : texts) {
        std::string treeError;
        std::string documentError;
        EXPECT_FALSE(Engine::ParseJson(text, "doc.json", treeError));
        EXPECT_FALSE(Engine::ParseJsonDocument(text, "doc.json", documentError)) << text.substr(0, 60);
        EXPECT_FALSE(documentError.empty()) << text.substr(0, 60);
        EXPECT_EQ(documentError, treeError) << text.substr(0, 60);
    }
}

TEST(JsonDocument, FilesAreReadWithLoadJsonFilesErrors) {
    const fs::path dir = fs::temp_directory_path() / ("hatchling-jsondocument-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "good.json") << R"({"a": [1, 2]})";
    std::ofstream(dir / "bad.json") << R"({"a": [1, 2)";
    for (const char* name : {"good.json", "bad.json", "missing.json"}) {
        std::string treeError;
        std::string documentError;
        const auto tree = Engine::LoadJsonFile(dir / name, treeError);
        const auto document = Engine::LoadJsonDocument(dir / name, documentError);
        ASSERT_EQ(bool(tree), bool(document)) << name;
        EXPECT_EQ(documentError, treeError) << name;
        if (tree) {
            EXPECT_EQ(document->Root().ToJson(), *tree) << name;
        }
    }
    fs::remove_all(dir);
}
