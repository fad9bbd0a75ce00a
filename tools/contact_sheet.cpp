// Renders the game's item art into contact sheets, one PNG per catalogue group plus one of the reward
// cards, rasterised with the engine's own SVG rasteriser so the sheets show what the game draws.
//
//   contact_sheet --assets DIR --table FILE --out DIR
//
// The table holds one catalogue row a line: key, sheet number, name, resting place (tab separated), as
// tools/art/generate.py --table prints it. Items are drawn at one scale for the whole sheet, so their
// sizes compare, with their collider outlined; buttons at their real size; coverings tiled 3 x 2.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/images/svg_raster.hpp"

namespace {

namespace fs = std::filesystem;

// Goes through toPx for sizes and is also used directly for collider offsets and scale marks, so
// art and outlines stay in step when it changes.
constexpr float kPixelsPerUnit = 90.0f;  // items and coverings: world units to sheet pixels
constexpr int kButton = 80;              // button pictures at their reference size
constexpr int kPad = 16;
constexpr int kLabel = 18;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One parsed table line. group comes from the two digits after the M in key, and the drawing
// functions hold pointers to rows rather than copies.
struct Row {
    std::string key, atlas, name, roomPos;
    int group = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads the whole file unaltered in binary mode, and throws when it cannot be opened, so callers
// never mistake a missing file for an empty one.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds the file name to parse errors, which the JSON library cannot know. A readText failure is
// not a JSON exception, so it passes through with its own message.
nlohmann::json readJson(const fs::path& file) {
    try {
        return nlohmann::json::parse(readText(file));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// A number attribute (width="200") of the root <svg> element; false when it has none.
bool rootNumber(const std::string& svg, const std::string& name, float& value) {
    const auto open = svg.find("<svg");
    const auto close = svg.find('>', open);
    if (open == std::string::npos || close == std::string::npos)
        return false;
    // Cut down to the opening tag, so a width on some child element cannot be taken for the size
    // of the picture.
    const std::string tag = svg.substr(open, close - open);
    // The leading space keeps "width" from matching inside "stroke-width".
    const auto at = tag.find(" " + name + "=\"");
    if (at == std::string::npos)
        return false;
    char* end = nullptr;
    // The 3 steps over the space, the equals sign and the opening quote. strtof then stops at the
    // first character that is not part of a number, so both "200" and "200px" give 200.
    const char* start = tag.c_str() + at + name.size() + 3;
    value = std::strtof(start, &end);
    // No digits, zero and negative values all count as having no size, but value has been
    // overwritten by then.
    return end != start && value > 0;
}

// Natural size of an SVG from its root element's width and height.
SDL_FPoint svgSize(const std::string& svg, const fs::path& file) {
    SDL_FPoint size{};
    if (!rootNumber(svg, "width", size.x) || !rootNumber(svg, "height", size.y))
        throw std::runtime_error(file.string() + ": root <svg> has no width and height");
    return size;
}

// A canvas that owns its pixels but only borrows the font, which must stay open for as long as
// text is drawn. Later calls paint over earlier ones, so the order of calls decides what is on
// top.
class Sheet {
  public:
    Sheet(int w, int h, TTF_Font* font)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)), font_(font) {
        if (!surface_)
            throw std::runtime_error(SDL_GetError());
        // Opaque background, so the transparent parts of the art show this colour instead of
        // leaving holes in the PNG.
        fill({0, 0, w, h}, {247, 242, 236, 255});
    }

    // Replaces the pixels without blending, so an alpha below 255 would end up in the sheet
    // itself. SDL clips the rectangle to the surface.
    void fill(SDL_Rect r, SDL_Color c) {
        SDL_FillRect(surface_.get(), &r, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
    }

    // Draws four strips one pixel thick inside the rectangle, so the last row is r.y + r.h - 1. A
    // rectangle of zero width and height draws nothing.
    void outline(SDL_Rect r, SDL_Color c) {
        fill({r.x, r.y, r.w, 1}, c);
        fill({r.x, r.y + r.h - 1, r.w, 1}, c);
        fill({r.x, r.y, 1, r.h}, c);
        fill({r.x + r.w - 1, r.y, 1, r.h}, c);
    }

    // Sets blending on the source surface, so the art's alpha mixes with what is already on the
    // sheet.
    void blit(SDL_Surface* s, int x, int y) {
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, surface_.get(), &dst);
    }

    // x and y are the top left corner of the text. A string that SDL_ttf cannot render gives null
    // and is left out without counting as a failure.
    void text(const std::string& t, int x, int y, SDL_Color c = {91, 74, 94, 255}) {
        Surface s(TTF_RenderUTF8_Blended(font_, t.c_str(), c));
        if (s)
            blit(s.get(), x, y);
    }

    void save(const fs::path& file) {
        if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0)
            throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
        std::cout << file.string() << "\n";
    }

  private:
    Surface surface_;
    TTF_Font* font_;
};

// Maps names to files below the resources directory and reads them afresh on each call. Nothing is
// cached here, so callers that need a sheet repeatedly keep the result themselves.
class Art {
  public:
    explicit Art(fs::path resources) : resources_(std::move(resources)) {}

    // Sprite resource path -> its SVG file.
    fs::path svgFile(const std::string& sprite) const { return resources_ / (sprite + ".svg"); }

    SDL_FPoint naturalSize(const std::string& sprite) const {
        const fs::path file = svgFile(sprite);
        return svgSize(readText(file), file);
    }

    // Rasterised with the engine's rasteriser at w x h pixels.
    Surface raster(const std::string& sprite, int w, int h) const {
        const fs::path file = svgFile(sprite);
        std::string error;
        auto raster = platform::rasteriseSvg(readText(file), w, h, error);
        if (!raster)
            throw std::runtime_error(file.string() + ": " + error);
        // This surface only points at raster's pixels, which are gone when the function returns.
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(raster->pixels.data(), raster->width, raster->height, 32,
                                               raster->stride(), SDL_PIXELFORMAT_ABGR8888);
        // Converting to the same format makes a copy that owns its pixels, and that copy is what
        // can be returned. Freeing the view afterwards leaves raster's buffer alone.
        Surface s(view ? SDL_ConvertSurface(view, view->format, 0) : nullptr);
        SDL_FreeSurface(view);
        if (!s)
            throw std::runtime_error(file.string() + ": " + SDL_GetError());
        return s;
    }

    // Sheet "a/b" -> its sprite paths by name.
    std::map<std::string, std::string> sheet(const std::string& path) const {
        std::map<std::string, std::string> sprites;
        const nlohmann::json description = readJson(resources_ / (path + ".json"));
        // at() throws when a key is missing, so a malformed sheet is an error rather than a short
        // list. If a name occurs twice, emplace keeps the first.
        for (const auto& e : description.at("sprites"))
            sprites.emplace(e.at("name").get<std::string>(), e.at("sprite").get<std::string>());
        return sprites;
    }

    nlohmann::json itemTemplate(const std::string& name) const {
        return readJson(resources_ / "prefabs" / (name + ".json"));
    }

  private:
    fs::path resources_;
};

// What itemSheet needs to lay out one item, gathered before anything is drawn. row points into the
// table read by run, which must outlive it.
struct ItemArt {
    const Row* row;
    std::string error;  // why the item cannot be shown; empty when it can
    std::string sprite;
    SDL_FPoint size;  // world units
    SDL_FPoint colliderSize, colliderOffset;
};

ItemArt itemArt(const Art& art, const Row& row) {
    // Starts with all sizes at zero, so an item without a BoxCollider2D gets no visible outline
    // and the label 0.00 x 0.00.
    ItemArt a{&row, {}, {}, {}, {}, {}};
    try {
        const nlohmann::json t = art.itemTemplate(row.name);
        // The loop does not stop at a match, so the last component of a type wins.
        for (const auto& c : t.at("components")) {
            if (c.at("type") == "SpriteRenderer")
                a.sprite = c.at("sprite");
            if (c.at("type") == "BoxCollider2D") {
                a.colliderSize = {c.at("size").at(0), c.at("size").at(1)};
                a.colliderOffset = {c.at("offset").at(0), c.at("offset").at(1)};
            }
        }
        if (a.sprite.empty())
            throw std::runtime_error("template " + row.name + " has no sprite");
        const SDL_FPoint px = art.naturalSize(a.sprite);
        // 100 SVG pixels make one world unit: a picture 200 wide is 2 units, which toPx turns into
        // 180 sheet pixels.
        a.size = {px.x / 100.0f, px.y / 100.0f};
    } catch (const std::exception& e) {
        // Kept instead of thrown, so a broken item costs its own cell and not the whole sheet.
        // itemSheet reports and counts it.
        a.error = e.what();
    }
    return a;
}

// Entries that could not be drawn; the sheets show them as missing and the run fails at the end.
int failures = 0;

// Rounds to the nearest pixel, so 1.5 units become 135.
int toPx(float units) {
    return static_cast<int>(std::lround(units * kPixelsPerUnit));
}

// Looks up "btn" plus the row's key and draws it in a fixed square, whatever its natural size.
// Problems are counted, not thrown, so an item with both bad art and a bad button adds two
// failures.
void drawButton(Sheet& sheet, const Art& art, const std::map<std::string, std::string>& buttons,
                const Row& row, int x, int y) {
    const auto it = buttons.find("btn" + row.key);
    if (it == buttons.end()) {
        std::cerr << "contact_sheet: " << row.key << ": no button picture\n";
        sheet.text("no button", x, y + kButton / 2);
        ++failures;
        return;
    }
    try {
        sheet.blit(art.raster(it->second, kButton, kButton).get(), x, y);
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << row.key << ": " << e.what() << "\n";
        ++failures;
    }
}

// Items of one group in a grid: each on a baseline, collider outlined in red, its button and label below.
void itemSheet(const Art& art, const std::vector<const Row*>& rows, TTF_Font* font, const fs::path& file) {
    // Not caught here: without the button sheet the whole run ends.
    const auto buttons = art.sheet("MenuItems/ikone");
    std::vector<ItemArt> items;
    // At least three buttons wide, which leaves room for the labels beside the button even when
    // the items are narrow.
    int maxW = kButton * 3, maxH = 0;
    // Every item is measured before the canvas is made, because all cells take the size of the
    // widest and the tallest. Items with an error have size zero and do not affect it.
    for (const Row* r : rows) {
        items.push_back(itemArt(art, *r));
        maxW = std::max(maxW, toPx(items.back().size.x));
        maxH = std::max(maxH, toPx(items.back().size.y));
    }
    const int cellW = maxW + kPad * 2, cellH = maxH + kButton + kLabel * 2 + kPad * 3;
    // Keeps the sheet within 2400 pixels unless a single cell is wider. With maxW at 240 a cell is
    // 272 wide, so up to 8 columns fit.
    const int columns = std::max(1, std::min<int>(static_cast<int>(items.size()), 2400 / cellW));
    // Division rounded up: 17 items in 8 columns need 3 lines.
    const int lines = (static_cast<int>(items.size()) + columns - 1) / columns;
    Sheet sheet(columns * cellW, lines * cellH, font);
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemArt& a = items[i];
        const int cx = static_cast<int>(i % columns) * cellW, cy = static_cast<int>(i / columns) * cellH;
        sheet.outline({cx, cy, cellW, cellH}, {226, 216, 210, 255});
        if (!a.error.empty()) {
            std::cerr << "contact_sheet: " << a.row->key << ": " << a.error << "\n";
            sheet.text(a.row->key + ": missing", cx + kPad, cy + kPad);
            ++failures;
            continue;
        }
        const int w = toPx(a.size.x), h = toPx(a.size.y);
        // Leaves room for the tallest item above the line, so items in the same line of cells
        // share one baseline.
        const int base = cy + kPad + maxH;
        // Ceiling lamps hang from a ceiling line at the top of the cell; everything else stands on the
        // baseline.
        const bool hangs = a.row->roomPos == "Ceiling";
        const int x = cx + (cellW - w) / 2, y = hangs ? cy + kPad : base - h;
        if (hangs)
            sheet.fill({cx + kPad / 2, cy + kPad, cellW - kPad, 1}, {214, 204, 206, 255});
        // One world unit marks on the baseline, for scale.
        for (int u = 0; u * kPixelsPerUnit < cellW - kPad; ++u)
            sheet.fill({cx + kPad / 2 + toPx(static_cast<float>(u)), base, 1, 5}, {190, 178, 186, 255});
        sheet.fill({cx + kPad / 2, base, cellW - kPad, 1}, {214, 204, 206, 255});
        // There is no continue on failure: the collider, button and labels are still drawn, since
        // they do not need the picture.
        try {
            sheet.blit(art.raster(a.sprite, w, h).get(), x, y);
        } catch (const std::exception& e) {
            std::cerr << "contact_sheet: " << a.row->key << ": " << e.what() << "\n";
            sheet.text(a.row->key + ": cannot be drawn", cx + kPad, cy + kPad);
            ++failures;
        }
        // Collider offsets count from the centre of the sprite. World y points up and sheet y
        // down, hence the minus: an offset of 0.5 moves the outline 45 pixels up.
        const float ccx = static_cast<float>(x) + w / 2.0f + a.colliderOffset.x * kPixelsPerUnit;
        const float ccy = static_cast<float>(y) + h / 2.0f - a.colliderOffset.y * kPixelsPerUnit;
        const int cw = toPx(a.colliderSize.x), ch = toPx(a.colliderSize.y);
        sheet.outline({static_cast<int>(std::lround(ccx - cw / 2.0f)),
                       static_cast<int>(std::lround(ccy - ch / 2.0f)), cw, ch},
                      {230, 70, 90, 255});
        // Everything below the baseline hangs off this value; cellH reserves kButton, two label
        // heights and the padding for it.
        const int by = base + kPad;
        drawButton(sheet, art, buttons, *a.row, cx + kPad, by);
        char dims[64];
        std::snprintf(dims, sizeof dims, "%.2f x %.2f", a.colliderSize.x, a.colliderSize.y);
        sheet.text(a.row->key, cx + kPad * 2 + kButton, by + 4);
        sheet.text(a.row->name + "  " + a.row->roomPos, cx + kPad * 2 + kButton, by + 4 + kLabel);
        sheet.text(dims, cx + kPad * 2 + kButton, by + 4 + kLabel * 2);
    }
    sheet.save(file);
}

// Coverings of one group, each tiled 3 x 2 at world scale, with its button and label.
void coveringSheet(const Art& art, const std::vector<const Row*>& rows, const std::string& kind,
                   TTF_Font* font, const fs::path& file) {
    const auto buttons = art.sheet("MenuItems/ikone");
    // A covering is taken as 2 x 2 world units whatever its SVG says, which gives a tile of 180
    // pixels and a cell of 572 x 488.
    const int tile = toPx(2.0f);
    const int cellW = tile * 3 + kPad * 2, cellH = tile * 2 + kButton + kPad * 3;
    const int columns = 3;
    const int lines = (static_cast<int>(rows.size()) + columns - 1) / columns;
    Sheet sheet(columns * cellW, lines * cellH, font);
    // Covering sheets already read, by atlas name, so rows that share one parse it once.
    std::map<std::string, std::map<std::string, std::string>> sheets;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = *rows[i];
        const int cx = static_cast<int>(i % columns) * cellW, cy = static_cast<int>(i / columns) * cellH;
        std::string sprite;
        try {
            // A sheet that fails to load is not stored, so each row using it tries again and
            // prints the error again. The row is then counted below, through its empty sprite.
            if (!sheets.count(r.atlas))
                sheets.emplace(r.atlas, art.sheet(kind + "/" + r.atlas));
            const auto& sprites = sheets.at(r.atlas);
            if (const auto it = sprites.find(r.name); it != sprites.end())
                sprite = it->second;
        } catch (const std::exception& e) {
            std::cerr << "contact_sheet: " << e.what() << "\n";
        }
        if (sprite.empty()) {
            std::cerr << "contact_sheet: " << r.key << ": not in " << kind << "/" << r.atlas << "\n";
            sheet.text(r.key + ": not in " + kind + "/" + r.atlas, cx + kPad, cy + kPad);
            ++failures;
            continue;
        }
        // Declared outside the try because the one raster is blitted six times after it.
        Surface s;
        try {
            s = art.raster(sprite, tile, tile);
        } catch (const std::exception& e) {
            std::cerr << "contact_sheet: " << r.key << ": " << e.what() << "\n";
            sheet.text(r.key + ": cannot be drawn", cx + kPad, cy + kPad);
            ++failures;
            continue;
        }
        // Tiles touch without a gap, so a pattern that does not join up shows at the seams.
        for (int ty = 0; ty < 2; ++ty)
            for (int tx = 0; tx < 3; ++tx) sheet.blit(s.get(), cx + kPad + tx * tile, cy + kPad + ty * tile);
        const int by = cy + kPad * 2 + tile * 2;
        drawButton(sheet, art, buttons, r, cx + kPad, by);
        sheet.text(r.key, cx + kPad * 2 + kButton, by + 4);
        sheet.text(kind + "/" + r.atlas + "  " + r.name, cx + kPad * 2 + kButton, by + 4 + kLabel);
    }
    sheet.save(file);
}

// The step of a reward card named "A" or "D" and the step (1 to 9).
int cardStep(const std::string& name) {
    // Exactly two characters are accepted, so "A3" gives 3 while "A10" and "A0" throw. rewardSheet
    // does not catch this, so one bad name ends the run.
    if (name.size() != 2 || (name[0] != 'A' && name[0] != 'D') || name[1] < '1' || name[1] > '9')
        throw std::runtime_error("reward card \"" + name + "\": expected A or D and a step");
    return name[1] - '0';
}

// The reward cards at their reference size: collected cards on the top line, the ones to come below.
void rewardSheet(const Art& art, TTF_Font* font, const fs::path& file) {
    const auto cards = art.sheet("Daily/daily_reward");
    int cellW = 0, cellH = 0, steps = 0;
    // First pass, to find the largest card and the highest step. The sheet is as wide as that
    // step, so a missing step leaves an empty cell.
    for (const auto& [name, sprite] : cards) {
        const SDL_FPoint s = art.naturalSize(sprite);
        cellW = std::max(cellW, static_cast<int>(s.x) + kPad * 2);
        cellH = std::max(cellH, static_cast<int>(s.y) + kPad * 2 + kLabel);
        steps = std::max(steps, cardStep(name));
    }
    Sheet sheet(steps * cellW, 2 * cellH, font);
    for (const auto& [name, sprite] : cards) {
        // Steps start at 1 and columns at 0: "A3" goes to the third column of the top line, "D3"
        // right below it.
        const int cx = (cardStep(name) - 1) * cellW, cy = (name[0] == 'A' ? 0 : 1) * cellH;
        const SDL_FPoint s = art.naturalSize(sprite);
        sheet.blit(art.raster(sprite, static_cast<int>(s.x), static_cast<int>(s.y)).get(), cx + kPad,
                   cy + kPad);
        sheet.text(name, cx + kPad, cy + kPad + static_cast<int>(s.y) + 2);
    }
    sheet.save(file);
}

std::vector<Row> readTable(const fs::path& file) {
    std::vector<Row> rows;
    std::istringstream in(readText(file));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in the error message matches the
        // file.
        ++number;
        if (line.empty())
            continue;
        std::istringstream fields(line);
        Row r;
        // Checks the key's length and its two digits before substr and stoi depend on them. The
        // last three characters may be anything, and fields after the fourth are ignored.
        if (!std::getline(fields, r.key, '\t') || !std::getline(fields, r.atlas, '\t') ||
            !std::getline(fields, r.name, '\t') || !std::getline(fields, r.roomPos, '\t') ||
            r.key.size() != 6 || r.key[0] != 'M' || !std::isdigit(static_cast<unsigned char>(r.key[1])) ||
            !std::isdigit(static_cast<unsigned char>(r.key[2])))
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": expected key, sheet, name, place");
        // "M07" and three more characters give group 7.
        r.group = std::stoi(r.key.substr(1, 2));
        rows.push_back(r);
    }
    return rows;
}

int run(int argc, char** argv) {
    fs::path assets, table, out = "build/contact-sheets";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so this is checked before the name; a lone unknown option at
        // the end is reported as lacking a value.
        if (i + 1 >= argc)
            throw std::invalid_argument("option " + a + " needs a value");
        if (a == "--assets")
            assets = argv[++i];
        else if (a == "--table")
            table = argv[++i];
        else if (a == "--out")
            out = argv[++i];
        else
            throw std::invalid_argument("unknown option " + a);
    }
    if (assets.empty() || table.empty())
        throw std::invalid_argument("usage: contact_sheet --assets DIR --table FILE [--out DIR]");
    // Read before the output directory is made, so a bad table leaves nothing behind.
    const std::vector<Row> rows = readTable(table);
    fs::create_directories(out);

    if (TTF_Init() != 0)
        throw std::runtime_error(TTF_GetError());
    TTF_Font* font = TTF_OpenFont(kFont, 13);
    if (!font)
        throw std::runtime_error(std::string(kFont) + ": " + TTF_GetError());

    const Art art(assets / "resources");
    // Holds pointers into rows, which must not change from here on. The map visits groups in
    // ascending order, and a group exists only once it has a member, so front() below is valid.
    std::map<int, std::vector<const Row*>> groups;
    for (const Row& r : rows) groups[r.group].push_back(&r);
    for (const auto& [group, members] : groups) {
        const fs::path file = out / ("group" + std::to_string(group) + ".png");
        // The first row decides how the whole group is drawn, so a group must not mix coverings
        // with items.
        const std::string& place = members.front()->roomPos;
        if (place == "WallTile")
            coveringSheet(art, members, "wallTiles", font, file);
        else if (place == "FloorCarpet")
            coveringSheet(art, members, "floorTiles", font, file);
        else
            itemSheet(art, members, font, file);
    }
    rewardSheet(art, font, out / "rewards.png");
    // Each Sheet has been destroyed inside its own function by now, so nothing still uses the
    // font. It has to be closed before TTF_Quit.
    TTF_CloseFont(font);
    TTF_Quit();
    // Entries that failed do not stop the sheets from being written, but they still make the exit
    // status 1.
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exit status 2 means wrong arguments, 1 any other failure. invalid_argument derives from
// std::exception, so its handler must come first.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "contact_sheet: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << e.what() << "\n";
        return 1;
    }
}
