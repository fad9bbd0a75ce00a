/*
 * Checks readPrivacyText, which takes an XML string and gives back a body, a link and an e-mail
 * text, or nullopt with a message in the caller's error string. One table pairs documents that
 * must be read with the exact three texts, and a second pairs documents that must be refused with
 * the start of the message. The last test feeds it a very deep document. In both tables `what`
 * names the row, so a failure in the loop shows which document caused it.
 */
#include "shell/privacy_text.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

// Entries land directly under the root, the only level at which a string element counts; the row
// with a group element shows that a deeper one is skipped.
std::string resources(const std::string& entries) {
    return "<resources>" + entries + "</resources>";
}

// The joining rule differs by text. Policy body and account name go into the same body in document
// order, so "One.", "Two", "Three." give "One.TwoThree."; e-mails are appended to each other; a
// later link overwrites the earlier one.
TEST(PrivacyText, EntriesAreJoinedInDocumentOrder) {
    const struct {
        const char* what;
        std::string xml;
        PrivacyTexts texts;
    } cases[] = {
        {"body, account, body: joined with nothing between",
         resources(R"(<string name="privacy_policy_body_text">One.</string>)"
                   R"(<string name="name_of_account">Two</string>)"
                   R"(<string name="privacy_policy_body_text">Three.</string>)"),
         {"One.TwoThree.", "", ""}},
        {"two e-mails are joined",
         resources(
             R"(<string name="email">a@example.org</string><string name="email">b@example.org</string>)"),
         {"", "", "a@example.orgb@example.org"}},
        {"an empty e-mail",
         resources(R"(<string name="email"></string><string name="email"/>)"),
         {"", "", ""}},
        {"the later link replaces the earlier; the link is the text of its a child",
         resources(
             R"(<string name="privacy_policy_link_text"><a href="x">https://one</a></string>)"
             R"(<string name="privacy_policy_link_text">see <a href="y">https://<b>two</b></a>!</string>)"),
         {"", "https://two", ""}},
        {"markup is removed, character data of children kept, entities and CDATA read",
         resources(R"(<string name="privacy_policy_body_text">&lt;b&gt;Hi&lt;/b&gt; <u>there</u>)"
                   R"(<![CDATA[ <i>&amp;</i>]]><!-- not text --></string>)"),
         {"<b>Hi</b> there <i>&amp;</i>", "", ""}},
        {"line breaks inside an entry are kept",
         resources("<string name=\"name_of_account\">Doll\r\n\nHouse\n</string>"),
         {"Doll\n\nHouse\n", "", ""}},
        {"other names, other elements and nested strings are ignored",
         resources(
             R"(<string name="app_name">Doll House</string><string name="">x</string>)"
             R"(<item name="email">no@example.org</item><group><string name="email">no</string></group>)"
             R"(<string name="email">yes@example.org</string>)"),
         {"", "", "yes@example.org"}},
        {"any root element, a declaration and a comment",
         R"(<?xml version="1.0" encoding="utf-8"?>
            <!-- policy --><texts><string name="email">c@example.org</string></texts>)",
         {"", "", "c@example.org"}},
        {"an empty root", "<resources/>", {"", "", ""}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto texts = readPrivacyText(c.xml, &error);
        // This has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(texts) << c.what << ": " << error;
        EXPECT_EQ(texts->body, c.texts.body) << c.what;
        EXPECT_EQ(texts->link, c.texts.link) << c.what;
        EXPECT_EQ(texts->email, c.texts.email) << c.what;
    }
}

// A fault anywhere discards the whole result: the e-mail or body read before the faulty entry is
// not returned either.
TEST(PrivacyText, EachFailureUsesNothingOfTheDocument) {
    const struct {
        const char* what;
        // The "unclosed" row cuts its document to 40 characters: 11 for the root tag, 21 for the
        // string tag and then "a@exampl", so both closing tags are gone.
        std::string xml;
        const char* error;
    } cases[] = {
        {"empty", "", "not well-formed XML at byte 0: No document element found"},
        {"not XML", "privacy policy", "not well-formed XML at byte"},
        {"unclosed", resources(R"(<string name="email">a@example.org)").substr(0, 40), "not well-formed XML"},
        {"mismatched tags", R"(<resources><string name="email">a</strong></resources>)",
         "not well-formed XML"},
        {"two roots", R"(<resources/><resources/>)", "not well-formed XML: 2 root elements"},
        {"a string without a name, after good entries",
         resources(R"(<string name="email">a@example.org</string><string>x</string>)"),
         "a \"string\" entry has no \"name\""},
        {"a link without an a child",
         resources(R"(<string name="privacy_policy_body_text">Body</string>)"
                   R"(<string name="privacy_policy_link_text">https://example.org</string>)"),
         "the \"privacy_policy_link_text\" entry has no \"a\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(readPrivacyText(c.xml, &error), std::nullopt) << c.what;
        // Only the start is compared, so a row can leave out the byte offset or the parser's own
        // wording.
        EXPECT_TRUE(error.starts_with(c.error)) << c.what << ": " << error;
    }
}

// With one call per level, 100000 levels could use up the stack. The single "x" at the bottom must
// still reach the e-mail, as the text of nested children is kept.
TEST(PrivacyText, DeepNestingIsReadWithoutRecursion) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<i>";
    deep += "x";
    for (int i = 0; i < 100000; ++i) deep += "</i>";
    // No error string is passed here; that argument is optional.
    const auto texts = readPrivacyText(resources("<string name=\"email\">" + deep + "</string>"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->email, "x");
}

}  // namespace
}  // namespace shell
