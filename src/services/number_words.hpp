#pragma once

#include <string>
#include <string_view>

namespace services {

/// A number from 0 to 99 in words, as a grown-up reads it aloud in the language of `language` (a text
/// table's code: "en", "de", "fr", "es", "it", "pt", "sr"): "forty-seven", "siebenundvierzig",
/// "soixante et onze". Empty for any other number or a language without number words here.
std::string numberInWords(std::string_view language, int n);

}  // namespace services
