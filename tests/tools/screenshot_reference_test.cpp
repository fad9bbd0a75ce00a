// The scenarios' screenshot check (tools/screenshot_reference): a picture within the renderer's rounding of
// its reference passes, a moved, recoloured or resized one fails, and so does a shot without a reference.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/images/png_codec.hpp"
#include "platform/temp_dir_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Image;
using platform::PixelFormat;
using platform::Rgba8;

// Each test works in the temporary directory `dir_`: it writes PNG pictures there, starts the real
// tool as a child process and judges it by its exit status and stderr.
class ScreenshotReferenceTest : public platform::testing::TempDirTest {
  protected:
    // `status` is the exit code, or -1 when the tool did not end by a normal exit, so a crash
    // matches none of the statuses the cases expect.
    struct Outcome {
        int status;
        std::string said;
    };
    /// Runs the tool with `args`; its exit status and what it wrote on stderr.
    Outcome run(std::vector<std::string> args) {
        const fs::path err = dir_ / "tool.err";
        // By convention the first argument is the program's own path, so callers pass just the
        // mode and its paths.
        args.insert(args.begin(), DH_SCREENSHOT_REFERENCE);
        const pid_t child = fork();
        if (child == 0) {
            // Stderr goes to a file, which the parent can read after the child has ended, with no
            // pipe that could fill up and block. O_TRUNC drops the text of the previous run, since
            // a test calls this several times.
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            // `execv` wants a null-terminated array of mutable pointers. They point into `args`,
            // which must stay unchanged from here on.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(DH_SCREENSHOT_REFERENCE, argv.data());
            // Reached when `execv` fails. `_exit` skips the exit handlers and stream buffers
            // copied from the test process, and 127 is a status no case expects.
            _exit(127);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        std::ifstream in(err);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                std::string(std::istreambuf_iterator<char>(in), {})};
    }
    fs::path write(const std::string& name, const Image& image) {
        const fs::path path = dir_ / name;
        // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(platform::writePngFile(path, image));
        return path;
    }

    /// A screen-like picture: a soft gradient with a dark square on it, the square's corner at `x`, `y`.
    static Image screen(int w = 160, int h = 96, int x = 40, int y = 24) {
        Image image(w, h, PixelFormat::RGB24);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // With the default corner the square covers columns 40 to 69 and rows 24 to 53;
                // `redderSquare` in the first test repeats these bounds.
                const bool square = i >= x && i < x + 30 && j >= y && j < y + 30;
                image.setPixel(
                    i, j,
                    square ? Rgba8{30, 40, 90} : Rgba8{uint8_t(120 + i / 4), uint8_t(180 + j / 4), 210});
            }
        return image;
    }
    /// `image` with every channel moved by `by(x, y, channel)`, clamped.
    static Image shifted(Image image, const std::function<int(int, int, int)>& by) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Three bytes a pixel holds for RGB24, the format `screen` makes.
                    std::uint8_t& v = image.row(y)[3 * x + c];
                    // The sum is an int, so it can't wrap before the clamp: blue 210 moved by 120
                    // gives 330 and is stored as 255.
                    v = static_cast<std::uint8_t>(std::clamp(v + by(x, y, c), 0, 255));
                }
        return image;
    }
};

TEST_F(ScreenshotReferenceTest, HoldsAShotAgainstTheReferenceRenewedFromAnother) {
    const fs::path reference = dir_ / "references" / "shot.png";
    fs::create_directories(reference.parent_path());
    ASSERT_EQ(run({"renew", write("kept.png", screen()).string(), reference.string()}).status, 0);
    // Kept small: shrunk four times on a side.
    const auto kept = platform::readPngFile(reference);
    ASSERT_TRUE(kept);
    // 160 / 4 = 40 columns and 96 / 4 = 24 rows.
    EXPECT_EQ(kept->width, 40);
    EXPECT_EQ(kept->height, 24);

    struct Case {
        const char* what;
        Image shot;
        int status;
    };
    const auto redderSquare = [](int x, int y, int c) {
        return x >= 40 && x < 70 && y >= 24 && y < 54 && c == 0 ? 12 : 0;
    };
    // The rounding offsets run from -2 to 2 but add up to no more than 2 either way over a 4 by 4
    // block, while a shade of 2 everywhere adds up to 32. The dot fills one such block, columns
    // 120 to 123 and rows 20 to 23, so it is one pixel of the reference.
    const Case cases[] = {
        {"the same picture", screen(), 0},
        // What a build's rounding and anti-aliasing may move: a unit or two here and there.
        {"off by rounding",
         shifted(screen(), [](int x, int y, int c) { return (x * 7 + y * 3 + c) % 5 - 2; }), 0},
        {"the square a pixel to the right", screen(160, 96, 41, 24), 1},
        {"the square a pixel down", screen(160, 96, 40, 25), 1},
        {"the square a little redder", shifted(screen(), redderSquare), 1},
        {"a shade lighter everywhere", shifted(screen(), [](int, int, int) { return 2; }), 1},
        {"a small dot",
         shifted(screen(), [](int x, int y, int) { return x / 4 == 30 && y / 4 == 5 ? 120 : 0; }), 1},
        {"another screen size", screen(176, 96), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path shot = write("shot.png", c.shot), shrunk = dir_ / "shot.shrunk.png";
        // All cases share this path; without the removal, a file left by the case before would
        // satisfy the existence check below.
        fs::remove(shrunk);
        const Outcome o = run({"compare", shot.string(), reference.string(), shrunk.string()});
        EXPECT_EQ(o.status, c.status) << o.said;
        // The tool must be silent on a match and say something on a difference.
        EXPECT_EQ(o.said.empty(), c.status == 0) << o.said;
        if (c.status != 0) {
            EXPECT_NE(o.said.find(shot.string() + " differs from " + reference.string()), std::string::npos)
                << o.said;
        }
        // The shot as shrunk stays to be looked at beside its reference.
        EXPECT_TRUE(fs::exists(shrunk));
    }
}

TEST_F(ScreenshotReferenceTest, AShotWithoutReferenceOrPictureFails) {
    // The `references` directory is not created in this test, so `nowhere` has neither a file nor
    // a parent.
    const fs::path shot = write("shot.png", screen()), nowhere = dir_ / "references" / "shot.png";
    std::ofstream(dir_ / "broken.png") << "not a picture";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    // Status 1 means the shot did not pass, which includes having no reference; 2 means the tool
    // could not do its work. The unwritable case uses the regular file `broken.png` as if it were
    // a directory.
    const Case cases[] = {
        {"no reference",
         {"compare", shot, nowhere, dir_ / "shrunk.png"},
         1,
         "no reference " + nowhere.string()},
        {"a broken reference", {"compare", shot, dir_ / "broken.png", dir_ / "shrunk.png"}, 2, "broken.png"},
        {"a broken shot", {"renew", dir_ / "broken.png", nowhere}, 2, "broken.png"},
        {"no shot", {"renew", dir_ / "none.png", nowhere}, 2, "none.png"},
        {"a reference that cannot be written",
         {"renew", shot, dir_ / "broken.png" / "shot.png"},
         2,
         "cannot write"},
        {"no mode", {"check", shot}, 2, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status) << o.said;
        EXPECT_NE(o.said.find(c.said), std::string::npos) << o.said;
    }
    // Neither the comparison nor the failed renewals may leave a reference behind, or a later
    // comparison would find one.
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
