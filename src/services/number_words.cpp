/*
 * Spells a number from 0 to 99 in one of seven languages. The one public function checks the
 * range, finds the language's rule in a table of codes and function pointers, and returns what
 * that rule builds. The rules share no mutable state and index their word arrays without checks,
 * so they rely on that range test. English, Portuguese, Serbian and, outside the twenties, Spanish
 * go through one shared helper; German, French and Italian join their words in ways it cannot
 * express and build them on their own.
 */
#include "services/number_words.hpp"

#include <array>
#include <string>

namespace services {

namespace {
using Units = std::array<const char*, 20>;
using Tens = std::array<const char*, 10>;

// Where counting is the ten, then its unit after `between` ("forty-seven", "quarenta e sete").
std::string tensThenUnit(const Units& units, const Tens& tens, int n, const char* between) {
    // Numbers below twenty are whole words, so the first two entries of a tens array are never
    // read and stay empty.
    if (n < 20)
        return units[n];
    // A round ten gets neither `between` nor a unit: in English 40 gives "forty", not
    // "forty-zero", while 47 gives tens[4] + "-" + units[7].
    return std::string(tens[n / 10]) + (n % 10 ? std::string(between) + units[n % 10] : "");
}

std::string english(int n) {
    static constexpr Units units = {"zero",    "one",     "two",       "three",    "four",
                                    "five",    "six",     "seven",     "eight",    "nine",
                                    "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr Tens tens = {"",      "",      "twenty",  "thirty", "forty",
                                  "fifty", "sixty", "seventy", "eighty", "ninety"};
    return tensThenUnit(units, tens, n, "-");
}

// The unit comes first: "siebenundvierzig", "einundzwanzig".
std::string german(int n) {
    static constexpr Units units = {"null",     "eins",     "zwei",     "drei",     "vier",
                                    "fünf",     "sechs",    "sieben",   "acht",     "neun",
                                    "zehn",     "elf",      "zwölf",    "dreizehn", "vierzehn",
                                    "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
    static constexpr Tens tens = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                  "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
    if (n < 20)
        return units[n];
    if (n % 10 == 0)
        return tens[n / 10];
    // Only the compound form drops the "s" of "eins": 21 is "ein" + "und" + "zwanzig", while 1
    // alone keeps the word from `units`.
    return std::string(n % 10 == 1 ? "ein" : units[n % 10]) + "und" + tens[n / 10];
}

// Counts by twenties from sixty: 71 is "soixante et onze", 80 "quatre-vingts", 91 "quatre-vingt-onze".
std::string french(int n) {
    static constexpr Units units = {
        "zéro", "un",   "deux",  "trois",  "quatre",   "cinq",   "six",   "sept",     "huit",     "neuf",
        "dix",  "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
    // The entries for 70, 80 and 90 stay empty because the branches below never look them up.
    static constexpr Tens tens = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante", "", "", ""};
    if (n < 20)
        return units[n];
    if (n >= 80) {
        // 80 alone ends in "s"; 81 to 99 use the form without it.
        if (n == 80)
            return "quatre-vingts";
        // The remainder runs from 1 to 19, so 81 gives "quatre-vingt-un" with no "et", and 97
        // gives units[17], "quatre-vingt-dix-sept".
        return std::string("quatre-vingt-") + units[n - 80];
    }
    // The seventies count on from sixty, so `rest` can reach 19: 75 becomes ten 6 and rest 15,
    // "soixante-quinze".
    const int ten = n < 70 ? n / 10 : 6;
    const int rest = n - ten * 10;
    if (rest == 0)
        return tens[ten];
    // A rest of 11 occurs only for 71; 21, 31, 41, 51 and 61 come here with a rest of 1.
    if (rest == 1 || rest == 11)
        return std::string(tens[ten]) + " et " + units[rest];
    return std::string(tens[ten]) + "-" + units[rest];
}

// Up to 29 in one word ("dieciséis", "veintidós"), then "treinta y uno".
std::string spanish(int n) {
    static constexpr Units units = {"cero",   "uno",       "dos",        "tres",      "cuatro",
                                    "cinco",  "seis",      "siete",      "ocho",      "nueve",
                                    "diez",   "once",      "doce",       "trece",     "catorce",
                                    "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve"};
    static constexpr std::array<const char*, 10> twenties = {
        "veinte",      "veintiuno",  "veintidós",   "veintitrés", "veinticuatro",
        "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
    static constexpr Tens tens = {"",          "",        "",        "treinta", "cuarenta",
                                  "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    // Must come before the shared helper, whose lookup for 20 to 29 would find the empty tens[2].
    if (n >= 20 && n < 30)
        return twenties[n - 20];
    return tensThenUnit(units, tens, n, " y ");
}

// One word; the tens lose their last vowel before "uno" and "otto" ("ventuno", "ventotto"), and a
// closing "tre" takes its accent ("trentatré").
std::string italian(int n) {
    static constexpr Units units = {"zero",     "uno",    "due",         "tre",      "quattro",
                                    "cinque",   "sei",    "sette",       "otto",     "nove",
                                    "dieci",    "undici", "dodici",      "tredici",  "quattordici",
                                    "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
    static constexpr Tens tens = {"",          "",         "venti",    "trenta",  "quaranta",
                                  "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
    if (n < 20)
        return units[n];
    std::string words = tens[n / 10];
    const int unit = n % 10;
    if (unit == 0)
        return words;
    // pop_back removes one byte, which is a whole letter here because each of these tens ends in a
    // plain ASCII vowel: 28 turns "venti" into "vent", then adds "otto".
    if (unit == 1 || unit == 8)
        words.pop_back();
    // The accent belongs to compounds only: 23 is "ventitré", while 3 alone returned above as
    // "tre".
    return words + (unit == 3 ? "tré" : units[unit]);
}

// Brazilian spelling: "dezesseis", "quarenta e sete".
std::string portuguese(int n) {
    static constexpr Units units = {"zero",   "um",        "dois",      "três",    "quatro",
                                    "cinco",  "seis",      "sete",      "oito",    "nove",
                                    "dez",    "onze",      "doze",      "treze",   "quatorze",
                                    "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static constexpr Tens tens = {"",          "",         "vinte",   "trinta",  "quarenta",
                                  "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    return tensThenUnit(units, tens, n, " e ");
}

// Latin script: "četrdeset sedam".
std::string serbian(int n) {
    static constexpr Units units = {"nula",     "jedan",     "dva",        "tri",       "četiri",
                                    "pet",      "šest",      "sedam",      "osam",      "devet",
                                    "deset",    "jedanaest", "dvanaest",   "trinaest",  "četrnaest",
                                    "petnaest", "šesnaest",  "sedamnaest", "osamnaest", "devetnaest"};
    static constexpr Tens tens = {"",        "",         "dvadeset",   "trideset",  "četrdeset",
                                  "pedeset", "šezdeset", "sedamdeset", "osamdeset", "devedeset"};
    return tensThenUnit(units, tens, n, " ");
}
}  // namespace

std::string numberInWords(std::string_view language, int n) {
    // Guards the unchecked array lookups of every rule: 100 would read tens[10], one past the end,
    // and a negative number would index before the start of `units`.
    if (n < 0 || n > 99)
        return {};
    using Rule = std::string (*)(int);
    // A new language needs its rule function and a row here. Codes are compared exactly, so "EN"
    // or "en-US" matches nothing and yields an empty string.
    static constexpr std::pair<std::string_view, Rule> rules[] = {
        {"en", english}, {"de", german},     {"fr", french}, {"es", spanish},
        {"it", italian}, {"pt", portuguese}, {"sr", serbian}};
    for (const auto& [code, rule] : rules)
        if (code == language)
            return rule(n);
    return {};
}

}  // namespace services
