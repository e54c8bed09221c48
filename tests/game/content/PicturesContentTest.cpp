// Every picture the configurations, the scenes and the interface templates name is a file that
// loads, and the generated skin pictures keep their promises (one-colour silhouettes, see-through
// corners, one size per kind). Regenerate with hatchling-pictures (docs/pictures.md).
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Picture fields hold paths relative to this folder, so both the walk over the files and the
// loading start from it.
const std::filesystem::path kContent = HATCHLING_DEFAULT_CONTENT_DIR;

// One mention of a picture. The file and the pointer exist for the failure message, so that a
// broken path can be traced to the field to correct.
struct PictureUse {
    std::string file;    // content path of the file naming it
    std::string pointer; // JSON pointer of the field
    std::string picture; // content path of the picture
};

// Walks the value depth first and extends the pointer at each level: {"Skins": [{"SkinPicture":
// "a.png"}]} yields "/Skins/0/SkinPicture". Values are recognised by their ending alone, so a new
// picture field is covered without a change here. Numbers, booleans and nulls fall through.
void CollectPictures(const Engine::Json& json, const std::string& file, const std::string& pointer,
                     std::vector<PictureUse>& out) {
    if (json.is_string()) {
        const std::string& s = json.get_ref<const std::string&>();
        // The length check comes first because the subtraction would wrap around on shorter
        // strings. It also leaves out a bare ".png". The comparison is case-sensitive.
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) {
            out.push_back({file, pointer, s});
        }
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            CollectPictures(value, file, pointer + "/" + key, out);
        }
    } else if (json.is_array()) {
        for (size_t i = 0; i < json.size(); ++i) {
            CollectPictures(json[i], file, pointer + "/" + std::to_string(i), out);
        }
    }
}

// The configurations, every scene, and the interface templates.
std::vector<PictureUse> AllPictureUses() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"configs", "scenes", "prefabs/ui", "ui"}) {
        // The iterator throws when a folder does not exist, so a renamed folder fails the test
        // instead of quietly shrinking the search.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder)) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
    }
    std::vector<PictureUse> uses;
    for (const auto& path : files) {
        std::string error;
        const auto json = Engine::LoadJsonFile(path, error);
        // A file that does not parse is recorded as a failure and skipped, and the remaining files
        // are still searched.
        EXPECT_TRUE(json) << error;
        if (json) {
            CollectPictures(*json, path.lexically_relative(kContent).generic_string(), "", uses);
        }
    }
    return uses;
}

bool Load(const std::string& picture, Engine::Image& image, std::string& error) {
    return Engine::LoadImageFile(kContent / picture, image, error);
}

} // namespace

TEST(PicturesContent, EveryNamedPictureExistsAndLoads) {
    const std::vector<PictureUse> uses = AllPictureUses();
    // Guards against an empty success: with no uses found, the loop below would check nothing and
    // pass.
    ASSERT_GT(uses.size(), 50u) << "the configuration names the skin and setting pictures";
    for (const PictureUse& use : uses) {
        Engine::Image image;
        std::string error;
        const bool loaded = Load(use.picture, image, error);
        // Expects instead of asserting, so one run lists every broken mention. The same picture
        // named in two places is reported for both.
        EXPECT_TRUE(loaded && image.width > 0 && image.height > 0)
            << use.file << ": " << use.pointer << ": '" << use.picture << "' "
            << (std::filesystem::exists(kContent / use.picture) ? error : std::string("does not exist"));
    }
}

TEST(PicturesContent, SkinPicturesAreSquareSeeThroughAndSilhouettesHaveOneColour) {
    std::string error;
    const auto config = Engine::LoadJsonFile(kContent / "configs" / "V00.json", error);
    ASSERT_TRUE(config) << error;
    const Engine::Json& skins = (*config)["Skins"]["Skins"];
    ASSERT_TRUE(skins.is_array() && !skins.empty());
    for (size_t i = 0; i < skins.size(); ++i) {
        for (const char* field : {"SkinPicture", "AdvanceSkinPicture", "SkinSilhouette"}) {
            const std::string where = Engine::Format("configs/V00.json: /Skins/Skins/{0}/{1}", i, field);
            const std::string path = skins[i].value(field, std::string());
            Engine::Image image;
            ASSERT_TRUE(Load(path, image, error)) << where << ": " << error;
            EXPECT_EQ(image.width, image.height) << where;
            // Pixels are four bytes each, so index 3 is the alpha of the first pixel.
            EXPECT_EQ(image.rgba[3], 0) << where << ": the corner is see-through";
            size_t opaque = 0;
            std::set<uint32_t> colours;
            for (size_t p = 0; p < image.rgba.size(); p += 4) {
                // Faint edge pixels count as well. A silhouette may therefore soften its edge
                // through alpha only, with the colour bytes unchanged.
                if (image.rgba[p + 3] > 0) {
                    ++opaque;
                    // Packs the three colour bytes into one number, (1, 2, 3) becoming 0x010203.
                    // Alpha is left out so that softened edges do not count as further colours.
                    colours.insert(uint32_t(image.rgba[p]) << 16 | uint32_t(image.rgba[p + 1]) << 8 |
                                   image.rgba[p + 2]);
                }
            }
            // Bytes divided by 4 are pixels, and a twentieth of those is 5 percent: a 256 by 256
            // picture needs more than 3276 visible pixels.
            EXPECT_GT(opaque, image.rgba.size() / 4 / 20) << where << ": the creature fills a good part";
            if (std::string(field) == "SkinSilhouette") {
                EXPECT_EQ(colours.size(), 1u) << where;
            } else {
                EXPECT_GT(colours.size(), 50u) << where << ": shaded, not flat";
            }
        }
    }
}
