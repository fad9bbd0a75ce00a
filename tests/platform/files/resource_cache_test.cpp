/*
 * Checks how sprites, sprite sheets and templates are loaded by name from the resources folder,
 * and how an SVG's natural size is read from its text. Tests write asset files through the engine
 * fixture and then ask for them by a path relative to that folder, without the extension. A failed
 * load throws ResourceError with a message that names the problem, while tryLoad gives null for a
 * missing resource.
 */
#include "platform/engine_fixture.hpp"
#include "platform/images/sprite.hpp"
#include "platform/scene/object_template.hpp"

namespace platform {
namespace {

using ResourceTest = testing::EngineFixture;

constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150" viewBox="0 0 300 150"/>)";

TEST_F(ResourceTest, LoadsOnceAndCachesForTheRun) {
    writeAsset("resources/prefabs/art/sofa.svg", kSvg);
    auto a = engine().resources().load<Sprite>("prefabs/art/sofa");
    auto b = engine().resources().load<Sprite>("prefabs/art/sofa");
    // Equality here means the same object, not a second sprite with the same content.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->size(), (Vec2{3, 1.5f})) << "100 SVG units make one world unit";
}

TEST_F(ResourceTest, MissingResourcesAndPathsOutsideTheFolder) {
    writeAsset("secret.svg", kSvg);  // beside resources/, not inside it
    auto& r = engine().resources();
    EXPECT_EQ(r.tryLoad<Sprite>("prefabs/none"), nullptr);
    // A file does exist at this place, so null means the path was refused and not that nothing was
    // found.
    EXPECT_EQ(r.tryLoad<Sprite>("../secret"), nullptr);
    EXPECT_EQ(r.tryLoad<Sprite>("/etc/passwd"), nullptr);
    try {
        r.load<ObjectTemplate>("prefabs/none");
        // Reached only if load returns without throwing.
        ADD_FAILURE();
    } catch (const ResourceError& e) {
        EXPECT_STREQ(e.what(), "missing template resource \"prefabs/none\"");
    }
}

TEST_F(ResourceTest, DamagedFilesAreOneClearError) {
    struct Case {
        const char* file;
        const char* content;
        const char* message;
    };
    // Messages are matched as a part of the whole text. The sheet in d.json is well formed but
    // names an absent sprite, so the error is about that sprite; e.json and f.json have a field of
    // the wrong type, so it gives sheet, file and entry index.
    for (const Case c : {Case{"a.svg", "<svg viewBox=\"0 0 0 0\"/>", "has no width and height"},
                         Case{"b.png", "not a png", "sprite \"b\": not a readable PNG"},
                         Case{"c.json", "{\"sprites\": 3}", "expected {\"sprites\": [...]}"},
                         Case{"d.json", "{\"sprites\": [{\"name\": \"x\", \"sprite\": \"none\"}]}",
                              "missing sprite resource \"none\""},
                         Case{"e.json", "{\"sprites\": [{\"name\": 5, \"sprite\": \"a\"}]}",
                              "sprite sheet \"e\" (e.json): entry 0: field \"name\" must be a string"},
                         Case{"f.json", "{\"sprites\": [{\"name\": \"x\", \"sprite\": [1]}]}",
                              "sprite sheet \"f\" (f.json): entry 0: field \"sprite\" must be a string"}}) {
        writeAsset(std::string("resources/") + c.file, c.content);
        // The first letter is the resource path: "a.svg" is asked for as "a".
        const std::string path = std::string(c.file).substr(0, 1);
        try {
            if (std::string(c.file).ends_with(".json"))
                engine().resources().load<SpriteSheet>(path);
            else
                engine().resources().load<Sprite>(path);
            ADD_FAILURE() << c.file;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ResourceTest, SvgSizeFromWidthHeightOrViewBox) {
    struct Case {
        const char* svg;
        Vec2 size;
    };
    // A px unit is dropped, and a percentage gives no size of its own, so the viewBox decides. The
    // third case needs commas and single quotes accepted, and data-width not taken for width.
    for (const Case c : {Case{R"(<svg width="80px" height="40px">)", {80, 40}},
                         Case{R"(<svg viewBox="0 0 120 60">)", {120, 60}},
                         Case{R"(<?xml version="1.0"?><svg data-width="1" viewBox='0,0,10,20'>)", {10, 20}},
                         Case{R"(<svg width="100%" height="100%" viewBox="0 0 7 9">)", {7, 9}}}) {
        Vec2 size;
        ASSERT_TRUE(svgNaturalSize(c.svg, size)) << c.svg;
        EXPECT_EQ(size, c.size) << c.svg;
    }
}

TEST_F(ResourceTest, SvgSizesThatAreNotSizesAreRefused) {
    // Number parsers may accept "inf" and "nan", and 1e30 is finite but far too large, so a
    // successful parse is not enough to make a size.
    for (const char* svg : {R"(<svg width="inf" height="10">)", R"(<svg viewBox="0 0 nan 10">)",
                            R"(<svg viewBox="0 0 10 inf">)", R"(<svg width="1e30" height="10">)",
                            R"(<svg width="0" height="10">)", R"(<svg viewBox="0 0 -1 10">)"}) {
        Vec2 size;
        EXPECT_FALSE(svgNaturalSize(svg, size)) << svg;
    }
}

}  // namespace
}  // namespace platform
