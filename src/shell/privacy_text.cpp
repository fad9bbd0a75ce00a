/*
 * Turns an XML document into the three strings of PrivacyTexts. readPrivacyText parses the buffer,
 * insists on a single root and goes once through its "string" children, gathering their character
 * data with innerText. A failure leaves through fail, which drops what was gathered so far.
 */
#include "shell/privacy_text.hpp"

#include <pugixml.hpp>

namespace shell {

namespace {
// All character data under `element`, in document order. Iterative: a hostile document may nest deeply.
std::string innerText(const pugi::xml_node& element) {
    std::string text;
    // For <a>x<b>y</b>z</a> the walk takes x, goes down into b for y, climbs back to b, moves on
    // to z and ends at a, giving "xyz".
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        // Back at the start element, everything under it has been read. Moving to its sibling
        // would pull in the next entry's text.
        if (node == element)
            break;
        node = node.next_sibling();
    }
    return text;
}

std::optional<PrivacyTexts> fail(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return std::nullopt;
}
}  // namespace

std::optional<PrivacyTexts> readPrivacyText(std::string_view xml, std::string* error) {
    pugi::xml_document document;
    // The default options expand entities and drop pieces of text that are only whitespace, so
    // indentation between tags does not reach the panel.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return fail(error, std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) +
                               ": " + parsed.description());
    // The parser lets a document with several root elements through; XML allows one.
    int roots = 0;
    for (const pugi::xml_node& node : document.children()) roots += node.type() == pugi::node_element;
    if (roots != 1)
        return fail(error, "not well-formed XML: " + std::to_string(roots) + " root elements");

    PrivacyTexts texts;
    for (const pugi::xml_node& entry : document.document_element().children("string")) {
        const pugi::xml_attribute name = entry.attribute("name");
        // Checked before the kind is known, so even an entry that would be ignored fails the
        // document. An empty name="" passes and is ignored.
        if (!name)
            return fail(error, "a \"string\" entry has no \"name\"");
        const std::string_view kind = name.value();
        if (kind == "privacy_policy_link_text") {
            const pugi::xml_node a = entry.child("a");
            if (!a)
                return fail(error, "the \"privacy_policy_link_text\" entry has no \"a\"");
            texts.link = innerText(a);
        } else if (kind == "name_of_account" || kind == "privacy_policy_body_text") {
            // Entries are joined with no separator, so line breaks between them must be in the
            // resource.
            texts.body += innerText(entry);
        } else if (kind == "email") {
            texts.email += innerText(entry);
        }
    }
    // A document without any of the known entries is still a success, with three empty strings.
    return texts;
}

}  // namespace shell
