/*
 * Runs the privacy panel in a small canvas scene: the loader reads a policy from an XML asset,
 * fills the scene's texts and opens the link or the e-mail once the parental gate is answered.
 * open() does the setting up in one go, so whatever the loader has to find at its start, such as a
 * translation or a chosen language, must be in place before that call. Tests then either tap
 * widgets or call the loader through its static instance. That instance, the log and the
 * RunState::bEnabled gate are static and outlive an engine, hence the resets between runs.
 */
#include "shell/privacy_policy_loader.hpp"

#include <gtest/gtest.h>

#include "gate_answer.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/widget_group.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"
#include "shell/btn_click.hpp"
#include "ui/ui_fixture.hpp"

namespace shell {
namespace {

using platform::ui::TextWidget;
using platform::ui::WidgetGroup;

// The body and the e-mail come in two entries each, so a loader that kept just the last entry of a
// name would fail. The escaped &lt;b&gt; has to arrive as a markup tag, and the spaces at the ends
// of the body entries have to survive, because nothing else separates the joined pieces.
constexpr const char* kGood = R"(<resources>
  <string name="privacy_policy_link_text"><a href="https://example.org/p">https://example.org/p</a></string>
  <string name="privacy_policy_body_text">&lt;b&gt;Our&lt;/b&gt; policy. </string>
  <string name="name_of_account">Doll House</string>
  <string name="privacy_policy_body_text"> The end.</string>
  <string name="email">a@example.org</string>
  <string name="email">b@example.org</string>
</resources>)";

// A privacy panel over a button, its open button beside it, and the loader on an object of its own.
class PrivacyPanelTest : public platform::ui::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        services::RunState::bEnabled.reset();
    }
    // The gate is reset after the base class has torn down, so a hold that is still there at that
    // point does not reach the next test.
    void TearDown() override {
        UiTest::TearDown();
        services::RunState::bEnabled.reset();
    }
    static json text(const std::string& name, const std::string& shown, float x, float y,
                     const std::string& operation = {}) {
        json components = {rect(x, y, 400, 60), {{"type", "Text"}, {"text", shown}}};
        // The target string names the object "PrivacyPolicy", so these buttons work only when a
        // loader sits on an object of that name. An empty operation gives a plain text without a
        // button.
        if (!operation.empty())
            components.push_back(
                {{"type", "Button"}, {"onClick", {"PrivacyPolicy / PrivacyPolicyLoader." + operation}}});
        return {{"name", name}, {"components", components}};
    }
    static json loader(const std::string& name = "PrivacyPolicy") {
        // The extra pair of braces matters: a list of key-value pairs becomes a JSON object, and
        // one more level makes "components" an array holding that object.
        return {{"name", name}, {"components", {{{"type", "PrivacyPolicyLoader"}}}}};
    }
    /// The grown-up's check the link and the e-mail wait behind, at the screen's top right.
    static json gate() {
        json children = {
            {{"name", "MenuParentalGate"}, {"components", {rect(1500, 700, 400, 300)}}},
            text("txtGateTitle", "", 1500, 1000),
            text("txtGateQuestion", "", 1500, 1000),
            text("txtGateEntry", "", 1500, 1000),
            {{"name", "GateKeys"}, {"components", {rect(1500, 1000, 400, 60), {{"type", "WidgetGroup"}}}}}};
        return {
            {"name", "ParentalGate"}, {"components", {{{"type", "ParentalGate"}}}}, {"children", children}};
    }
    // Belongs after a link or e-mail action, since the address is tried only once the gate's
    // question has been answered.
    void passGate() { testing::answerGate(world(), true); }
    void useShippedTexts() {
        // The copy creates the last folder but not its parents, so those are made first.
        // Overwriting is allowed because the language test calls this itself and again through
        // open(); without it the second copy would throw on the existing files.
        std::filesystem::create_directories(dir_ / "assets" / "resources");
        std::filesystem::copy(
            std::filesystem::path(DH_SOURCE_ASSETS) / "resources" / "lang",
            dir_ / "assets" / "resources" / "lang",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    void open(const std::optional<std::string>& resource, std::vector<json> loaders = {loader()}) {
        // Without a resource nothing is written, but nothing is deleted either: a policy from an
        // earlier open() in the same test stays on disk until the caller removes it.
        if (resource)
            writeAsset("resources/privacy_policy.xml", *resource);
        useShippedTexts();
        // The scene's JSON refers to both components by these strings, so they are registered
        // before startCanvas() builds it.
        engine().components().add<PrivacyPolicyLoader>("PrivacyPolicyLoader");
        engine().components().add<services::ParentalGate>("ParentalGate");
        // The addresses here differ from those in the policy files, so a check can tell a text
        // left alone from one the loader has filled.
        json content = {
            {"name", "PrivacyContent"},
            {"components", {rect(0, 0, 1000, 700)}},
            {"children",
             {text("txtPrivacyBody", "The policy is on our site.", 100, 300),
              text("txtPrivacyLink", "https://example.org/scene", 100, 200, "GoToSitePrivacyPolicy"),
              text("txtPrivacyEmail", "scene@example.org", 100, 100, "GoToEmail")}}};
        // Title and close button are siblings of PrivacyContent, not children, so they stay on
        // while the loader switches that holder off and on.
        json panel = {{"name", "MenuPrivacy"},
                      {"components", {rect(0, 0, 1000, 800), {{"type", "Image"}}, {{"type", "WidgetGroup"}}}},
                      {"children",
                       {text("txtPrivacyTitle", "Title", 100, 700), content,
                        text("btnPrivacyClose", "X", 900, 700, "DisablePanel")}}};
        json opener = text("btnPrivacy", "Privacy", 1200, 100, "EnablePanel");
        startCanvas({button("below", 400, 400, 200, 100), panel, opener, gate()}, json::object(), loaders);
    }
    // After three frames the holder stays switched on; before that a tap could fall into a frame
    // in which the link is off.
    void finishLoading() { frames(3); }

    WidgetGroup& panel() { return component<WidgetGroup>("MenuPrivacy"); }
    // Reads the widget directly, so it also answers while the holder is switched off, when
    // automation().text() gives nullopt.
    std::string shown(const std::string& name) { return component<TextWidget>(name).text(); }
    bool contentActive() { return object("PrivacyContent").activeSelf(); }
    void click(const std::string& name) { tap(centre(name)); }
};

TEST_F(PrivacyPanelTest, ThePanelIsInvisibleAndInertUntilItIsOpened) {
    open(kGood);
    // Checked before more frames run: the panel has to be hidden from the start. Alpha 0 alone
    // would not be enough, as an invisible panel that still blocks raycasts would swallow the tap
    // on "below".
    EXPECT_EQ(panel().alpha, 0);
    EXPECT_FALSE(panel().interactable);
    EXPECT_FALSE(panel().blocksRaycasts);
    finishLoading();
    click("below");
    EXPECT_EQ(clicks(), std::vector<std::string>{"below"});
    click("txtPrivacyLink");
    EXPECT_FALSE(platform::Log::contains("Open address: https://example.org/p"));

    click("btnPrivacy");
    EXPECT_FALSE(services::RunState::bEnabled) << "the sprite buttons under the panel are stopped";
    EXPECT_EQ(panel().alpha, 1);
    EXPECT_TRUE(panel().interactable);
    EXPECT_TRUE(panel().blocksRaycasts);
    EXPECT_TRUE(PrivacyPolicyLoader::instance->panelShown());
    click("below");
    // clicks() accumulates, so an unchanged list means the open panel took the tap. The same tap
    // after closing adds the second "below".
    EXPECT_EQ(clicks(), std::vector<std::string>{"below"});

    click("btnPrivacyClose");
    EXPECT_TRUE(services::RunState::bEnabled);
    EXPECT_EQ(panel().alpha, 0);
    EXPECT_FALSE(PrivacyPolicyLoader::instance->panelShown());
    click("below");
    EXPECT_EQ(clicks(), (std::vector<std::string>{"below", "below"}));
}

TEST_F(PrivacyPanelTest, TheTextsAreFilledThenLaidOutAnewFrameByFrame) {
    open(kGood);
    // The first frame started the loader: texts filled, the holder switched off.
    EXPECT_EQ(shown("txtPrivacyTitle"), "Privacy Policy");
    // Joined from "<b>Our</b> policy. ", "Doll House" and " The end.", in the order of the entries
    // in the file.
    EXPECT_EQ(shown("txtPrivacyBody"), "<b>Our</b> policy. Doll House The end.");
    EXPECT_TRUE(component<TextWidget>("txtPrivacyBody").richText);
    EXPECT_EQ(engine().automation().text("txtPrivacyBody"), std::nullopt);  // switched off
    EXPECT_EQ(shown("txtPrivacyLink"), "https://example.org/p");
    EXPECT_EQ(shown("txtPrivacyEmail"), "a@example.orgb@example.org");
    // The first sample is taken right after open(), the other four after one frame each. The
    // holder goes off a second time before it stays on, which is the new layout the test's name
    // speaks of.
    std::vector<bool> active{contentActive()};
    for (int i = 0; i < 4; ++i) {
        frames(1);
        active.push_back(contentActive());
    }
    EXPECT_EQ(active, (std::vector<bool>{false, true, false, true, true}));
    // The automation reports the text as displayed, without the tags, while text() above returned
    // it with them.
    EXPECT_EQ(engine().automation().text("txtPrivacyBody"), "Our policy. Doll House The end.");

    click("btnPrivacy");
    click("txtPrivacyLink");
    passGate();
    click("txtPrivacyEmail");
    passGate();
    EXPECT_TRUE(platform::Log::contains("Open address: https://example.org/p"));
    EXPECT_TRUE(platform::Log::contains("Open address: mailto:a@example.orgb@example.org"));
}

// A translation beside the policy is shown in its language, under the language's title; a language
// without one shows the policy as given.
TEST_F(PrivacyPanelTest, ThePolicyIsShownInTheLanguageWhenATranslationIsBesideIt) {
    // Written once, ahead of the loop: engine_.reset() leaves the asset folder alone. The suffix
    // is the language code, so "fr" finds no file of its own.
    writeAsset("resources/privacy_policy_de.xml", R"(<resources>
  <string name="privacy_policy_link_text"><a href="https://example.org/de">https://example.org/de</a></string>
  <string name="privacy_policy_body_text">Unsere Regeln.</string>
  <string name="email">de@example.org</string>
</resources>)");
    // A case is two pairs: language code and title, then body and link.
    const std::pair<const char*, const char*> cases[][2] = {
        {{"de", "Datenschutzerklärung"}, {"Unsere Regeln.", "https://example.org/de"}},
        {{"fr", "Politique de confidentialité"},
         {"<b>Our</b> policy. Doll House The end.", "https://example.org/p"}},
    };
    for (const auto& c : cases) {
        engine_.reset();
        useShippedTexts();
        // Chosen before open(), because the loader fills the texts in the first frame.
        engine().language().choose(c[0].first);
        open(kGood);
        // Neither policy file has a title entry. The title comes from the shipped language texts,
        // so French keeps its own title over the untranslated policy.
        EXPECT_EQ(shown("txtPrivacyTitle"), c[0].second);
        EXPECT_EQ(shown("txtPrivacyBody"), c[1].first);
        EXPECT_EQ(shown("txtPrivacyLink"), c[1].second);
    }
}

// A file is taken whole or not at all: in the "no name" case a valid e-mail entry precedes the
// faulty one, and still the scene's address stays.
TEST_F(PrivacyPanelTest, EachFailureLeavesTheScenesTextsUnderTheTitle) {
    const struct {
        const char* what;
        std::optional<std::string> resource;
        const char* logged;
    } cases[] = {
        {"missing", std::nullopt, "Privacy policy: no text resource \"privacy_policy\""},
        {"not XML", "<resources><string name=\"email\">a@example.org</resources>",
         "Privacy policy: not well-formed XML at byte"},
        {"no name", R"(<resources><string name="email">a@example.org</string><string>x</string></resources>)",
         "Privacy policy: a \"string\" entry has no \"name\""},
        {"no a", R"(<resources><string name="privacy_policy_link_text">https://x</string></resources>)",
         "Privacy policy: the \"privacy_policy_link_text\" entry has no \"a\""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir_ / "assets" / "resources" / "privacy_policy.xml");
        engine_.reset();
        // Cleared once the old engine is gone, so the front line checked below is the first one
        // this case logs.
        platform::Log::clear();
        open(c.resource);
        finishLoading();
        EXPECT_EQ(shown("txtPrivacyTitle"), "Privacy Policy") << c.what;
        EXPECT_EQ(shown("txtPrivacyBody"), "The policy is on our site.") << c.what;
        EXPECT_EQ(shown("txtPrivacyLink"), "https://example.org/scene") << c.what;
        EXPECT_EQ(shown("txtPrivacyEmail"), "scene@example.org") << c.what;
        EXPECT_TRUE(contentActive()) << c.what;
        // An assert, because front() on an empty log is undefined.
        ASSERT_FALSE(platform::Log::lines().empty()) << c.what;
        EXPECT_TRUE(platform::Log::lines().front().starts_with(c.logged))
            << c.what << ": " << platform::Log::lines().front();

        // Nothing was kept: the e-mail opens with no address, the link is empty and refused.
        PrivacyPolicyLoader& loader = *PrivacyPolicyLoader::instance;
        EXPECT_EQ(loader.emailPrivacyPolicy, "") << c.what;
        // Called directly, since the panel is still closed here and a tap would not reach the
        // link.
        loader.GoToEmail();
        passGate();
        loader.GoToSitePrivacyPolicy();
        passGate();
        EXPECT_TRUE(platform::Log::contains("Open address: mailto:")) << c.what;
        EXPECT_TRUE(platform::Log::contains("Address refused: \"\"")) << c.what;
    }
}

TEST_F(PrivacyPanelTest, AnAddressTheTextNamesIsOpenedOnlyIfItIsAWebOrMailAddress) {
    // The <a> has no href, so the refusal below shows that the address is taken from the element's
    // text. &#10; is a line feed, which gets the second address refused despite its mailto: start.
    open(R"(<resources>
        <string name="privacy_policy_link_text"><a>file:///etc/passwd</a></string>
        <string name="email">x@example.org?body=&#10;rm -rf</string>
      </resources>)");
    finishLoading();
    PrivacyPolicyLoader::instance->GoToSitePrivacyPolicy();
    passGate();
    PrivacyPolicyLoader::instance->GoToEmail();
    passGate();
    EXPECT_TRUE(platform::Log::contains("Address refused: \"file:///etc/passwd\""));
    // The log writes the line feed as a backslash and an n, keeping the message on one line.
    EXPECT_TRUE(platform::Log::contains("Address refused: \"mailto:x@example.org?body=\\nrm -rf\""));
}

TEST_F(PrivacyPanelTest, ASecondLoaderRemovesItselfAndTheFirstStaysTheInstance) {
    open(kGood, {loader("PrivacyPolicy"), loader("PrivacyPolicy2")});
    // The whole object has to be gone, not just inactive, hence the search that includes inactive
    // ones.
    EXPECT_EQ(world().findIncludingInactive("PrivacyPolicy2"), nullptr);
    ASSERT_NE(PrivacyPolicyLoader::instance, nullptr);
    EXPECT_EQ(&PrivacyPolicyLoader::instance->gameObject(), &object("PrivacyPolicy"));

    // The next scene's loader becomes the instance once this one is gone.
    open(kGood);
    // The first loader must have given up the static pointer when its scene was replaced;
    // otherwise the new one would count as a second loader and remove itself.
    EXPECT_EQ(&PrivacyPolicyLoader::instance->gameObject(), &object("PrivacyPolicy"));
    engine_.reset();
    // The pointer is cleared with the engine, so it never dangles between runs.
    EXPECT_EQ(PrivacyPolicyLoader::instance, nullptr);
}

}  // namespace
}  // namespace shell
