/*
 * Shows and hides a policy panel and fills it from a text resource. At scene start the widgets are
 * looked up by name, the panel is hidden, and a routine reads the resource, parses it and writes
 * the texts into the widgets. Whether the panel is up is kept in the widget group itself, and a
 * claim on the shared click gate goes with it: opening takes the gate, closing releases it. Both
 * outgoing addresses pass through the parental gate first.
 */
#include "shell/privacy_policy_loader.hpp"

#include <nlohmann/json.hpp>

#include "platform/os/log.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/json_fields.hpp"
#include "platform/scene/object_template.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/ui/text_widget.hpp"
#include "platform/ui/widget_group.hpp"
#include "services/parental_gate.hpp"
#include "services/run_state.hpp"
#include "shell/privacy_text.hpp"

namespace shell {

namespace {
constexpr std::string_view kRequiredBy = "PrivacyPolicyLoader";

void setText(const platform::ComponentHandle<platform::ui::TextWidget>& text, const std::string& value) {
    if (text)
        text->setText(value);
}

// The resource's text in the player's language, else as given; nullopt (logged) when it is missing or
// cannot be read.
std::optional<std::string> readResource(platform::Engine& engine) {
    try {
        const std::string translated =
            std::string(PrivacyPolicyLoader::kResource) + "_" + engine.language().code();
        // The translation comes first: for the language code "sr" the order is
        // "privacy_policy_sr", then "privacy_policy", and the first one that loads is used.
        for (const std::string& path : {translated, std::string(PrivacyPolicyLoader::kResource)})
            if (const auto resource = engine.resources().tryLoad<platform::TextResource>(path))
                return resource->text;
        platform::Log::info("Privacy policy: no text resource \"" +
                            std::string(PrivacyPolicyLoader::kResource) + "\"");
    } catch (const platform::ResourceError& e) {
        platform::Log::info(std::string("Privacy policy: ") + e.what());
    }
    return std::nullopt;
}
}  // namespace

PrivacyPolicyLoader::PrivacyPolicyLoader() {
    bind("EnablePanel", [this] { EnablePanel(); });
    bind("DisablePanel", [this] { DisablePanel(); });
    bind("GoToSitePrivacyPolicy", [this] { GoToSitePrivacyPolicy(); });
    bind("GoToEmail", [this] { GoToEmail(); });
}

// Cleared by the destructor rather than onDestroy, which a world that is itself going does not call.
PrivacyPolicyLoader::~PrivacyPolicyLoader() {
    // A duplicate turned away in awake runs this too, and must not clear the pointer to the first
    // loader.
    if (instance == this)
        instance = nullptr;
}

void PrivacyPolicyLoader::awake() {
    if (instance) {
        gameObject().world().destroy(gameObject());
        return;
    }
    instance = this;
}

void PrivacyPolicyLoader::start() {
    platform::World& world = gameObject().world();
    privacyPanel = world.require<platform::ui::WidgetGroup>(panelName_, kRequiredBy);
    privacyPolicyTitleText = world.require<platform::ui::TextWidget>(titleName_, kRequiredBy);
    privacyPolicyText = world.require<platform::ui::TextWidget>(textName_, kRequiredBy);
    privacyPolicyLink = world.require<platform::ui::TextWidget>(linkName_, kRequiredBy);
    privacyPolicyEmail = world.require<platform::ui::TextWidget>(emailName_, kRequiredBy);
    platform::GameObject* content = world.find(contentName_);
    if (!content)
        throw platform::SceneError("PrivacyPolicyLoader needs the object \"" + contentName_ + "\"");
    contentHolder = content->handle();

    // Has to follow the lookup of privacyPanel, since setPanel does nothing without it.
    DisablePanel();
    setText(privacyPolicyTitleText, engine().language().text("privacy.title"));
    // Started last, because the routine writes into the widgets looked up above.
    startRoutine(LoadPrivacy());
}

void PrivacyPolicyLoader::setPanel(bool shown) {
    if (!privacyPanel)
        return;
    // All three change together: with alpha alone, a hidden panel would still catch presses meant
    // for what lies under it.
    privacyPanel->alpha = shown ? 1.0f : 0.0f;
    privacyPanel->blocksRaycasts = shown;
    privacyPanel->interactable = shown;
}

void PrivacyPolicyLoader::EnablePanel() {
    setPanel(true);
    // The screen's sprite buttons answer presses through any widget: the panel holds the click gate
    // while it is up.
    services::RunState::bEnabled.take(kGateOwner);
}

void PrivacyPolicyLoader::DisablePanel() {
    setPanel(false);
    services::RunState::bEnabled.release(kGateOwner);
}

bool PrivacyPolicyLoader::panelShown() const {
    // setPanel writes interactable along with the other two values, so it stands for the whole
    // panel; a missing panel counts as not shown.
    return privacyPanel && privacyPanel->interactable;
}

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() {
    // The lambda captures the loader, not the text, so the address opened is the one held when the
    // lambda runs.
    services::ParentalGate::before(gameObject().world(), [this] { engine().openAddress(linkPrivacyPolicy); });
}

void PrivacyPolicyLoader::GoToEmail() {
    services::ParentalGate::before(gameObject().world(),
                                   [this] { engine().openAddress("mailto:" + emailPrivacyPolicy); });
}

platform::Routine PrivacyPolicyLoader::LoadPrivacy() {
    // The cache reads a text resource at once, so the request is done before the first frame's wait.
    const std::optional<std::string> resource = readResource(engine());
    // Leaving here, or at the parse error below, also skips the switching of contentHolder, which
    // keeps its state.
    if (!resource)
        co_return;
    std::string error;
    const std::optional<PrivacyTexts> texts = readPrivacyText(*resource, &error);
    if (!texts) {
        platform::Log::info("Privacy policy: " + error);
        co_return;
    }
    // Nothing is kept from a document that fails part-way, so the links never disagree with the texts.
    textPrivacyPolicy += texts->body;
    // The link is assigned, while the body and the e-mail are appended to what the members hold,
    // so another run of this routine would repeat those two.
    linkPrivacyPolicy = texts->link;
    emailPrivacyPolicy += texts->email;

    setText(privacyPolicyLink, linkPrivacyPolicy);
    if (privacyPolicyText) {
        privacyPolicyText->richText = true;
        privacyPolicyText->setText(textPrivacyPolicy);
    }
    setText(privacyPolicyEmail, emailPrivacyPolicy);

    // Off, on, off, on, a frame apart.
    for (int i = 0; i < 4; ++i) {
        // The first switch has no wait before it: off at once, then on, off and on over the next
        // three frames, so the holder ends active.
        if (i > 0)
            co_await platform::NextFrame{};
        // Fetched from the handle on each pass, since the object may be destroyed during a wait.
        if (platform::GameObject* holder = contentHolder.get())
            holder->setActive(i % 2 == 1);
    }
}

// The names are used by the lookups in start, so they must be set before it runs; the current
// value is passed as each field's fallback.
void PrivacyPolicyLoader::configure(const nlohmann::json& fields) {
    panelName_ = platform::readString(fields, "privacyPanel", panelName_);
    titleName_ = platform::readString(fields, "privacyPolicyTitleText", titleName_);
    textName_ = platform::readString(fields, "privacyPolicyText", textName_);
    linkName_ = platform::readString(fields, "privacyPolicyLink", linkName_);
    emailName_ = platform::readString(fields, "privacyPolicyEmail", emailName_);
    contentName_ = platform::readString(fields, "contentHolder", contentName_);
}

}  // namespace shell
