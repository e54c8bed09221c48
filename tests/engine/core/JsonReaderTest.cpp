// Field reading with validation: every error names the file and the JSON pointer.
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <gtest/gtest.h>

namespace Sample {
// The order of this list shows in the error for an unknown name, "one of: Red, Green, Blue", so a
// change here also changes the messages expected below.
#define SAMPLE_ECOLOR(X) X(Red, 0) X(Green, 1) X(Blue, 2)
HATCHLING_ENUM(EColor, SAMPLE_ECOLOR)

struct Inner {
    int Count = 1;
    template <class V> void Visit(V& v) { v("Count", Count, {.min = 0}); }
};

// One field for each kind of value the tests read: numbers, text, an enum by name, a list of
// records, a map with enum keys, a vector, an optional and a flag. The names given in Visit are
// the member names in the JSON.
struct Record {
    float Speed = 5.f;
    std::string Name = "x";
    EColor Color = EColor::Red;
    std::vector<Inner> Items;
    std::map<EColor, float> Weights;
    Engine::Vec3 Offset{0.f};
    std::optional<int> Limit;
    bool Enabled = true;
    template <class V> void Visit(V& v) {
        v("Speed", Speed, {.min = 0});
        // The only required field. The object cases below therefore supply a Name, except the one
        // that tests its absence; otherwise the missing name would be a second error beside the
        // one under test.
        v("Name", Name, {.required = true});
        v("Color", Color);
        v("Items", Items);
        v("Weights", Weights);
        v("Offset", Offset);
        v("Limit", Limit);
        v("Enabled", Enabled);
    }
};
} // namespace Sample

using Engine::Json;

TEST(JsonReader, ReadsEveryKindAndRoundTrips) {
    const Json json = Json::parse(R"({"Speed": 7.5, "Name": "hero", "Color": "Blue",
        "Items": [{"Count": 3}], "Weights": {"Green": 0.5}, "Offset": [1, 2, 3], "Limit": 4, "Enabled": false})");
    Sample::Record r;
    // The result is the list of problems, so empty means that the whole record was read.
    EXPECT_TRUE(Engine::FromJson(json, r, "hero.json").empty());
    EXPECT_FLOAT_EQ(r.Speed, 7.5f);
    EXPECT_EQ(r.Color, Sample::EColor::Blue);
    ASSERT_EQ(r.Items.size(), 1u);
    EXPECT_EQ(r.Items[0].Count, 3);
    EXPECT_FLOAT_EQ(r.Weights.at(Sample::EColor::Green), 0.5f);
    EXPECT_EQ(r.Offset, Engine::Vec3(1, 2, 3));
    EXPECT_EQ(r.Limit, 4);
    EXPECT_FALSE(r.Enabled);

    Sample::Record back;
    EXPECT_TRUE(Engine::FromJson(Engine::ToJson(r), back, "x").empty());
    // Record has no equality of its own, so the two are compared through the JSON they write.
    EXPECT_EQ(Engine::ToJson(back), Engine::ToJson(r));
}

TEST(JsonReader, ReportsProblemsWithFileAndPointer) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Values are refused instead of rounded or cut: 1.5 is no whole number, 99999999999 is beyond
    // a 32-bit int, and 1e39 and -3.5e38 are beyond the largest float, about 3.4e38. A problem
    // inside a list names the index, as in /Items/0/Count, and one in a map names the key.
    const Case cases[] = {
        {R"({"Name": "a", "Speed": "fast"})", "hero.json: /Speed: expected a number, found a string"},
        {R"({"Name": "a", "Speed": -1})", "hero.json: /Speed: value -1 is below the minimum 0"},
        {R"({"Speed": 1})", "hero.json: /Name: missing required field"},
        {R"({"Name": "a", "Colour": "Red"})", "hero.json: /Colour: unknown field"},
        {R"({"Name": "a", "Color": "Purple"})",
         "hero.json: /Color: unknown EColor name 'Purple' (one of: Red, Green, Blue)"},
        {R"({"Name": "a", "Color": 2})", "hero.json: /Color: write the EColor by name, not as a number"},
        {R"({"Name": "a", "Items": [{"Count": -2}]})",
         "hero.json: /Items/0/Count: value -2 is below the minimum 0"},
        {R"({"Name": "a", "Weights": {"Pink": 1}})",
         "hero.json: /Weights/Pink: unknown EColor name 'Pink' as key"},
        {R"({"Name": "a", "Offset": [1, 2]})", "hero.json: /Offset: expected a list of 3 numbers"},
        {R"({"Name": "a", "Limit": 1.5})", "hero.json: /Limit: expected a whole number, found 1.5"},
        {R"({"Name": "a", "Limit": 99999999999})",
         "hero.json: /Limit: value 99999999999 does not fit this field"},
        {R"([1, 2])", "hero.json: /: expected an object, found a list"},
        {R"({"Name": "a", "Speed": 1e39})", "hero.json: /Speed: value 1e+39 does not fit this field"},
        {R"({"Name": "a", "Speed": -3.5e38})", "hero.json: /Speed: value -3.5e+38 does not fit this field"},
        {R"({"Name": "a", "Offset": [0, 1e300, 0]})",
         "hero.json: /Offset/1: value 1e+300 does not fit this field"},
    };
    for (const auto& c : cases) {
        Sample::Record r;
        // The library parse accepts 1e39 and 1e300 as doubles, so their refusal comes from reading
        // the field and not from the parse.
        const auto errors = Engine::FromJson(Json::parse(c.json), r, "hero.json");
        ASSERT_FALSE(errors.empty()) << c.json;
        // Only the first error is checked, and only its start, so a case may report more after it.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
}

TEST(JsonReader, DollarKeysAreReservedAndIgnored) {
    Sample::Record r;
    // Without the dollar sign such a name would be an unknown field, like Colour above.
    EXPECT_TRUE(Engine::FromJson(Json::parse(R"({"$comment": "tuning", "Name": "a"})"), r, "f").empty());
}

// A record read in place from the compact document (as the loader reads templates) gets the
// same values and the same errors, word for word, as one read from the tree.
TEST(JsonReader, ReadsTheCompactDocumentLikeTheTree) {
    // Several texts hold more than one mistake, so the order in which errors are reported is
    // compared along with their wording.
    const char* texts[] = {
        R"({"Speed": 7.5, "Name": "hero", "Color": "Blue", "Items": [{"Count": 3}, {"Count": 0}],
            "Weights": {"Green": 0.5, "Red": 2}, "Offset": [1, -2.25, 3], "Limit": 4, "Enabled": false})",
        R"({"Name": "a", "Limit": null, "$comment": "ignored"})",
        R"({"Name": "a", "Speed": "fast", "Colour": "Red", "Color": 2, "Items": [{"Count": -2}, 5]})",
        R"({"Name": "", "Weights": {"Pink": 1}, "Offset": [1, 2], "Limit": 1.5})",
        R"({"Name": "a", "Limit": 99999999999, "Speed": 1e39, "Offset": [0, 1e300, 0]})",
        R"({"Name": 3, "Enabled": 1, "Items": {}, "Weights": [], "Offset": [1, "2", 3]})",
        R"({"Name": "a", "Limit": 18446744073709551615, "Speed": -1, "Offset": [0, 0, -1e39]})",
        R"({"Speed": 1, "Name": "twice", "Name": "once"})",
        R"([1, 2])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Json tree = Json::parse(text);
        // Built from the tree and not from the text, so a repeated name is already settled by the
        // parse: the tree keeps "once", and the document starts from that.
        const Engine::JsonDocument document = Engine::JsonDocument::FromJson(tree);
        Sample::Record fromTree;
        Sample::Record fromDocument;
        // Both readers get the same file name and starting pointer, since these become part of the
        // messages that must match.
        Engine::JsonReader treeReader("hero.json", "/base");
        Engine::JsonReader documentReader("hero.json", "/base");
        EXPECT_EQ(documentReader.Read(document.Root(), fromDocument), treeReader.Read(tree, fromTree));
        EXPECT_EQ(documentReader.Errors(), treeReader.Errors());
        // Compared after failed reads as well: a field that was refused must be left in the same
        // state by both ways of reading.
        EXPECT_EQ(Engine::ToJson(fromDocument), Engine::ToJson(fromTree));
    }
}
