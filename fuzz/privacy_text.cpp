// Arbitrary privacy texts, as the resource "privacy_policy" may be replaced: each must be read or
// refused with a reason, never crash, leak or hang, and what is read must go through the rich-text
// reader of the body widget and the address check of the link and the e-mail.

#include "shell/privacy_text.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/os/address_opener.hpp"
#include "platform/ui/rich_text.hpp"

namespace {

void read(std::string_view xml) {
    std::string error;
    const auto texts = shell::readPrivacyText(xml, &error);
    if (!texts) {
        if (error.empty())
            std::abort();
        return;
    }
    platform::ui::parseRichText(texts->body);
    platform::ui::stripRichText(texts->body);
    platform::isOpenableAddress(texts->link);
    platform::isOpenableAddress("mailto:" + texts->email);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // As it stands the input is mostly not a string resource file; inside one entry of a well-formed
    // document it reaches the entries' text.
    read(input);
    read("<resources><string name=\"privacy_policy_body_text\">" + std::string(input) +
         "</string></resources>");
    return 0;
}
