// Material files, property values, shared materials and property blocks.
#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {
// Loads small material files written on the spot and checks the typed values, the error texts and
// the sharing that result. The fixture gives a test its own content root, made before the body
// runs and deleted after it, and a library built on that root resolves the relative paths. One
// test uses a material and a property block directly, without files, to show that the two hold
// separate values and that a block counts its changes.
struct MaterialFiles : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 (std::string("hatchling_material_test_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    MaterialFiles() { std::filesystem::create_directories(root / "materials"); }
    ~MaterialFiles() override { std::filesystem::remove_all(root); }
    // The path is relative to the root, and its folder must exist already, as a stream does not
    // create folders. The temporary stream closes at the end of the statement, so the text is
    // complete before a library reads it. Writing to the same path again replaces the old text.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};
} // namespace

TEST_F(MaterialFiles, ReadsShaderQueueAndTypedProperties) {
    Write("materials/Water.json", R"({"shader": "Water", "properties": {"_WaterColor": [0.1, 0.5, 0.9],
        "_WaterMinAlpha": 0.4, "_Tiling": [2, 3, 0, 0], "_WaterTex": "textures/water.png"}})");
    MaterialLibrary library(root);
    std::vector<std::string> errors;
    MaterialPtr water = library.Load("materials/Water.json", errors);
    ASSERT_TRUE(water) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(water->Shader(), EShader::Water);
    // The file gives no queue, so 3000 comes from the chosen shader. Likewise the colour list has
    // three numbers, and the fourth, alpha, is filled in as 1.
    EXPECT_EQ(water->RenderQueue(), 3000);
    EXPECT_TRUE(water->IsTransparent());
    EXPECT_EQ(water->GetColor("_WaterColor"), Color(0.1f, 0.5f, 0.9f, 1.f));
    EXPECT_FLOAT_EQ(water->GetFloat("_WaterMinAlpha"), 0.4f);
    EXPECT_EQ(water->GetVector("_Tiling"), Vec4(2.f, 3.f, 0.f, 0.f));
    // No such picture exists under the root; loading a material keeps the path and does not need
    // the image.
    EXPECT_EQ(water->GetTexture("_WaterTex"), "textures/water.png");
    EXPECT_EQ(library.Load("materials/Water.json", errors), water) << "one shared material per path";
}

TEST_F(MaterialFiles, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The fragments start with the JSON pointer of the offending field. The last text is cut off
    // and cannot be parsed, so there is no field to point at and just the file name is expected.
    const Case cases[] = {
        {R"({"shader": "Shiny"})", "/shader: unknown EShader name 'Shiny'"},
        {R"({"properties": {"_Color": [1, 0]}})", "/properties/_Color: expected a number, a list of 3 or 4"},
        {R"({"renderQueue": 9000})", "/renderQueue: value 9000 is above the maximum"},
        {R"({"colour": [1, 1, 1]})", "/colour: unknown field"},
        {R"({"shader": )", "Bad.json"},
    };
    for (const Case& c : cases) {
        Write("materials/Bad.json", c.text);
        // A new library for each case, because one that had seen this path before could answer
        // from what it remembers instead of reading the new text.
        MaterialLibrary library(root);
        std::vector<std::string> errors;
        EXPECT_FALSE(library.Load("materials/Bad.json", errors));
        // Must stop the test here if it fails, since the next lines read the first element.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("Bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
    }
}

TEST_F(MaterialFiles, MissingFileFallsBackToTheVisibleMissingMaterial) {
    MaterialLibrary library(root);
    ScopedLogCapture log;
    MaterialPtr material = library.LoadOrFallback("materials/Nope.json", "object 'Wall'");
    EXPECT_EQ(material, library.Missing());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "object 'Wall'"));
    // A second capture starts with no lines, so the messages of the first request cannot be
    // mistaken for new ones.
    ScopedLogCapture again;
    library.LoadOrFallback("materials/Nope.json", "object 'Wall'");
    EXPECT_TRUE(again.Lines().empty()) << "reported once, not every frame";
}

TEST(PropertySet, BlockValuesAreKeptApartFromTheMaterialAndVersioned) {
    Material material("M", EShader::Lit);
    material.SetColor("_Color", Colors::White);
    MaterialPropertyBlock block;
    const uint64_t before = block.Version();
    block.SetColor("_Color", Color(1.f, 0.f, 0.f, 1.f));
    // The version rises when a value really changes, so a reader can compare numbers instead of
    // contents.
    EXPECT_GT(block.Version(), before);
    const uint64_t set = block.Version();
    block.SetColor("_Color", Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(block.Version(), set) << "setting the same value is not a change";
    EXPECT_EQ(material.GetColor("_Color"), Colors::White);
    EXPECT_FLOAT_EQ(block.GetFloat("_Missing", 7.f), 7.f);
    EXPECT_EQ(block.GetTexture("_Color"), "") << "a colour is not a texture";
}
