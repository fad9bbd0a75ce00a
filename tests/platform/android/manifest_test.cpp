#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kApp = std::string(DH_TEST_DATA) + "/../android/app";

std::string attribute(const pugi::xml_document& manifest, const char* path, const char* name) {
    const auto node = manifest.select_node(path);
    return node ? node.node().attribute(name).as_string() : "(no " + std::string(path) + ")";
}

// What the store and large screens ask of the package, read from the files the Android build takes.
TEST(AndroidManifest, MeetsTheStoresRulesAndLeavesNoPlayerOut) {
    pugi::xml_document manifest;
    ASSERT_TRUE(manifest.load_file((kApp + "/src/main/AndroidManifest.xml").c_str()));
    const std::vector<std::tuple<const char*, const char*, std::string>> rules = {
        // A game keeps its orientation lock on large screens from Android 16 on.
        {"/manifest/application", "android:appCategory", "game"},
        {"/manifest/application/activity", "android:screenOrientation", "sensorLandscape"},
        // The back key as a callback from Android 13 on, which the activity hands to the game.
        {"/manifest/application", "android:enableOnBackInvokedCallback", "true"},
        // Chromebooks with a mouse only.
        {"/manifest/uses-feature[@android:name='android.hardware.touchscreen']", "android:required", "false"},
        // The share sheet's pictures: readable once granted, by no one otherwise.
        {"/manifest/application/provider", "android:authorities", "${applicationId}.fileprovider"},
        {"/manifest/application/provider", "android:exported", "false"},
        {"/manifest/application/provider", "android:grantUriPermissions", "true"},
    };
    for (const auto& [path, name, value] : rules)
        EXPECT_EQ(attribute(manifest, path, name), value) << path << " " << name;
    EXPECT_FALSE(manifest.select_node("//uses-permission")) << "the game asks for no permission";

    std::ifstream gradle(kApp + "/build.gradle");
    std::stringstream text;
    text << gradle.rdbuf();
    // Each setting on a line of its own, indented or not.
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        lines.push_back(start == std::string::npos ? "" : line.substr(start));
    }
    for (const char* level : {"compileSdk 36", "targetSdk 36", "minSdk 29"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), level), lines.end()) << level;
}

}  // namespace
