#pragma once

#include <string>

#include "platform/scene/component.hpp"
#include "platform/scene/object_handle.hpp"
#include "platform/scene/routine.hpp"

namespace platform::ui {
class TextWidget;
class WidgetGroup;
}  // namespace platform::ui

namespace shell {

/// Fills and shows the privacy policy panel. The policy's text, its web address and the contact e-mail
/// address come from the text resource "privacy_policy" (or its translation beside it,
/// "privacy_policy_<language code>", when there is one), read once when the scene starts; until then, and
/// whenever it cannot be read, the panel shows the scene's own texts. The title is the language's.
/// The panel is invisible and inert until EnablePanel. Scene data names the widgets (the defaults are
/// below); the scene's controls call EnablePanel, DisablePanel, GoToSitePrivacyPolicy and GoToEmail.
/// Main thread only.
class PrivacyPolicyLoader : public platform::Behaviour {
  public:
    static constexpr const char* kResource = "privacy_policy";
    /// The name under which the open panel holds the click gate.
    static constexpr const char* kGateOwner = "MenuPrivacy";

    /// The live instance, or nullptr. A second loader made while one lives removes its own object and
    /// leaves this to the first.
    static inline PrivacyPolicyLoader* instance = nullptr;

    platform::ComponentHandle<platform::ui::WidgetGroup> privacyPanel;
    platform::ComponentHandle<platform::ui::TextWidget> privacyPolicyTitleText;
    platform::ComponentHandle<platform::ui::TextWidget> privacyPolicyText;
    platform::ComponentHandle<platform::ui::TextWidget> privacyPolicyLink;
    platform::ComponentHandle<platform::ui::TextWidget> privacyPolicyEmail;
    platform::ObjectHandle contentHolder;
    std::string textPrivacyPolicy;
    std::string linkPrivacyPolicy;
    std::string emailPrivacyPolicy;

    PrivacyPolicyLoader();
    PrivacyPolicyLoader(const PrivacyPolicyLoader&) = delete;
    PrivacyPolicyLoader& operator=(const PrivacyPolicyLoader&) = delete;
    ~PrivacyPolicyLoader() override;

    /// Opacity 1, catches hits, interactable; closes the sprite buttons' click gate if it is open.
    void EnablePanel();
    /// Opacity 0, lets hits through, not interactable; opens the click gate again if EnablePanel closed it.
    void DisablePanel();
    /// Whether EnablePanel was the last of the two to run.
    bool panelShown() const;
    /// Opens linkPrivacyPolicy with the platform's address handler.
    void GoToSitePrivacyPolicy();
    /// Opens "mailto:" + emailPrivacyPolicy: a new e-mail to the contact address.
    void GoToEmail();
    /// Reads the resource, fills the texts, then switches contentHolder off and on twice a frame apart
    /// so the texts are laid out anew with their final content.
    platform::Routine LoadPrivacy();

    void awake() override;
    void start() override;
    /// Fields: the names of "privacyPanel" (a WidgetGroup), "privacyPolicyTitleText",
    /// "privacyPolicyText", "privacyPolicyLink", "privacyPolicyEmail" (Texts) and "contentHolder".
    void configure(const nlohmann::json& fields) override;

  private:
    void setPanel(bool shown);

    std::string panelName_ = "MenuPrivacy";
    std::string titleName_ = "txtPrivacyTitle";
    std::string textName_ = "txtPrivacyBody";
    std::string linkName_ = "txtPrivacyLink";
    std::string emailName_ = "txtPrivacyEmail";
    std::string contentName_ = "PrivacyContent";
};

}  // namespace shell
