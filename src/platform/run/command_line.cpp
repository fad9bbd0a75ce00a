/*
 * Turns the argument list into a CommandLine in one pass from left to right, and builds the help
 * text. Values are checked as they are met, and the first bad one ends the parse with a
 * UsageError, so a caller never gets a partly filled result. --help and --version only set flags:
 * the rest of the line must still be valid. When an option is repeated, the last value wins.
 */
#include "platform/run/command_line.hpp"

#include <charconv>
#include <cmath>

#include "platform/input/input_script.hpp"

namespace platform {

namespace {
// from_chars takes no leading blanks or plus sign, and the test on `end` refuses leftovers, so
// "12px" fails although 12 was read. Empty text and numbers too big for an int fail through `ec`.
// Negative numbers pass; ranges are up to the caller.
int parseInt(const std::string& option, const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(option + ": expected a whole number, got \"" + text + "\"");
    return v;
}

float parsePositive(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(text, &used);
    } catch (const std::exception&) {
        // stof throws on text without a number and on values out of range. For empty text `used`
        // then equals the size, and it is v still being 0 that gets it refused below.
        used = 0;
    }
    // !(v > 0) is also true for NaN, which v <= 0 would let through; isfinite is needed because
    // stof reads "inf" as a number.
    if (used != text.size() || !(v > 0) || !std::isfinite(v))
        throw UsageError(option + ": expected a positive number, got \"" + text + "\"");
    return v;
}
}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args, int rooms) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Gives the argument after the option and moves `i` onto it, so the loop does not take it
        // for an option. Call it once per option: a second call would eat another argument. What
        // follows is taken as it is, so "--log --headless" logs to a file named "--headless".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(a + ": missing value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--data-dir") {
            c.dataDir = value();
        } else if (a == "--screen") {
            const std::string& v = value();
            // "1280x720" splits at index 4 into "1280" and "720". Only the first x counts:
            // "1280x720x2" leaves "720x2" for the height, which parseInt refuses, as it does the
            // empty height of "1280x".
            const auto x = v.find('x');
            if (x == std::string::npos)
                throw UsageError("--screen: expected WxH, got \"" + v + "\"");
            c.screenWidth = parseInt("--screen", v.substr(0, x));
            c.screenHeight = parseInt("--screen", v.substr(x + 1));
            // The lower bound also keeps an explicit 0 out, since 0 in these fields means that no
            // size was given.
            if (c.screenWidth < 16 || c.screenHeight < 16 || c.screenWidth > 16384 || c.screenHeight > 16384)
                throw UsageError("--screen: sizes must lie between 16 and 16384 pixels");
        } else if (a == "--dpi") {
            c.dpi = parsePositive(a, value());
        } else if (a == "--script") {
            c.script = value();
        } else if (a == "--fixed-dt") {
            c.fixedDt = parsePositive(a, value());
            // The default 1/60, about 0.0167 s, lies well inside these limits; 0.0005 or 2 is
            // positive and still refused.
            if (*c.fixedDt < kMinFrameSeconds || *c.fixedDt > kMaxFrameSeconds)
                throw UsageError("--fixed-dt: frames last between 0.001 and 1 s");
        } else if (a == "--scene") {
            c.scene = value();
        } else if (a == "--room") {
            c.room = parseInt(a, value());
            if (*c.room < 1 || *c.room > rooms)
                throw UsageError("--room: rooms are 1 to " + std::to_string(rooms));
        } else if (a == "--log") {
            c.log = value();
        } else if (a == "--clock") {
            const std::string& v = value();
            // An empty optional is how parseIso reports text it cannot read. It must be caught
            // here, since an empty clock otherwise means that the option was not given.
            c.clock = LocalDateTime::parseIso(v);
            if (!c.clock)
                throw UsageError("--clock: expected YYYY-MM-DDTHH:MM:SS, got \"" + v + "\"");
        } else if (a == "--assets") {
            c.assets = value();
        } else if (a == "--gallery") {
            c.gallery = value();
            if (c.gallery->empty())
                throw UsageError("--gallery: expected a folder");
        } else if (a == "--lang") {
            c.language = value();
            // Only an empty code is refused here; whether the game has the language is not checked
            // during parsing.
            if (c.language->empty())
                throw UsageError("--lang: expected a language code");
        } else if (a == "--dump-room") {
            c.dumpRoom = value();
        } else if (a == "--native") {
            // The kinds are matched exactly, so "Desktop" is an error and does not fall back to
            // the default.
            const std::string& v = value();
            if (v == "desktop")
                c.native = NativeKind::desktop;
            else if (v == "none")
                c.native = NativeKind::none;
            else if (v == "record")
                c.native = NativeKind::record;
            else
                throw UsageError("--native: expected desktop, none or record, got \"" + v + "\"");
        } else {
            // Stray words without dashes end here too, as does the form "--room=3": a value must
            // be an argument of its own.
            throw UsageError("unknown option \"" + a + "\" (see --help)");
        }
    }
    return c;
}

std::string CommandLine::usage(const std::vector<std::string>& languages) {
    std::string codes;
    // The separator goes before every code but the first, so "en" and "de" give "en, de", and an
    // empty list gives nothing.
    for (const std::string& code : languages) codes += (codes.empty() ? "" : ", ") + code;
    return "usage: dollhouse [options]\n"
           "  --data-dir DIR      private data folder (default: the per-user folder)\n"
           "  --screen WxH        window or headless screen in pixels (window 1280x720, headless 1920x1080)\n"
           "  --dpi N             screen density (window: from the display; headless: 320)\n"
           "  --headless          no window, sound on SDL's dummy audio driver; software rendering\n"
           "  --script FILE       drive the game by an input script; exit when it ends\n"
           "  --fixed-dt S        fixed frame duration (headless default 1/60)\n"
           "  --scene NAME        start in NAME as if the splash had already run\n"
           "  --room N            the selected room, with --scene igra\n"
           "  --log FILE          write the log there too\n"
           "  --native KIND       the native side: desktop (a stand-in), none (every call fails), record\n"
           "                      (calls are written to the log); default desktop\n"
           "  --gallery DIR       where saved pictures go (default: \"Doll House\" in the Pictures folder)\n"
           "  --clock ISO         start the game's clock at that local time (YYYY-MM-DDTHH:MM:SS)\n"
           "  --lang CODE         the game's language (default: from LC_ALL, LC_MESSAGES or LANG; English\n"
           "                      when none is known): " +
           codes +
           "\n"
           "  --dump-room FILE    print a room file as JSON and exit\n"
           "  --assets DIR        the assets folder (default: beside the binary, the installed share folder, "
           "or\n"
           "                      the source tree)\n"
           "  --version           print the game's version and exit\n";
}

}  // namespace platform
