#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

/// What the privacy panel shows, read from the text resource "privacy_policy".
struct PrivacyTexts {
    /// Every "name_of_account" and "privacy_policy_body_text" entry, joined in document order.
    std::string body;
    /// The text of the "a" child of the last "privacy_policy_link_text" entry.
    std::string link;
    /// Every "email" entry, joined in document order.
    std::string email;
    friend bool operator==(const PrivacyTexts&, const PrivacyTexts&) = default;
};

/// Reads the privacy text: an XML document in the layout of an Android string resource file, whose
/// root holds "string" elements with a "name" attribute; entries of other names are ignored. An
/// element's text is all character data inside it, child elements included, without the markup.
/// nullopt, with the reason in `error`, when the document is not well-formed XML, a "string" entry has
/// no "name" or a link entry has no "a" child: then nothing of the document is used.
std::optional<PrivacyTexts> readPrivacyText(std::string_view xml, std::string* error = nullptr);

}  // namespace shell
