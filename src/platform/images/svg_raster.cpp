#include "platform/images/svg_raster.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "platform/threads/worker_pool.hpp"

// The library as SDL_image's IMG_svg.c builds it, so its pixels stay the desktop's: file-local functions,
// no stdio, and strncpy meaning SDL_strlcpy (at most size - 1 characters, always terminated), which is
// where an id of 63 characters is cut. Its other C library names are the ones SDL maps them to.
namespace {
std::size_t copyTerminated(char* dst, const char* src, std::size_t size) {
    const std::size_t length = std::strlen(src);
    if (size > 0) {
        const std::size_t n = std::min(length, size - 1);
        std::memcpy(dst, src, n);
        dst[n] = '\0';
    }
    return length;
}

// The library goes on past an allocation that failed, and writes through the null pointer later: out of
// memory it throws instead, as every other allocation of the game does (a frame that finds none leaves by
// the way out).
void* allocateOrThrow(std::size_t size) {
    void* p = std::malloc(size);
    if (!p && size > 0)
        throw std::bad_alloc();
    return p;
}

void* reallocateOrThrow(void* old, std::size_t size) {
    void* p = std::realloc(old, size);
    if (!p && size > 0)
        throw std::bad_alloc();  // `old` stays the library's, freed with what holds it
    return p;
}
}  // namespace

#define NSVG_EXPORT static
#define SDLCALL
#undef HAVE_STDIO_H
#define strncpy copyTerminated
#define malloc allocateOrThrow
#define realloc reallocateOrThrow
#define NANOSVG_IMPLEMENTATION
#include "nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvgrast.h"
#undef realloc
#undef malloc
#undef strncpy
#undef SDLCALL
#undef NSVG_EXPORT

namespace platform {

namespace {

// The library's nsvgRasterize draws shape after shape over the whole picture on one thread. Here every
// shape's fill and stroke is flattened into edges once, then the rows are split into bands that draw
// every shape in order into their own rows. The library steps an active edge by a whole number of
// fixed-point units each sub-scanline, and the order of edges at the same x decides how a span's
// coverage rounds: so each band starts from the active edges exactly as the whole-picture pass holds
// them at the band's first row (positions and order), found by stepping the edges alone from the top.

constexpr int kSubsamples = NSVG__SUBSAMPLES;
constexpr int kMaxWeight = 255 / NSVG__SUBSAMPLES;  // coverage a sub-scanline adds

struct RasterizerDeleter {
    void operator()(NSVGrasterizer* r) const { nsvgDeleteRasterizer(r); }
};
using Rasterizer = std::unique_ptr<NSVGrasterizer, RasterizerDeleter>;

Rasterizer newRasterizer() {
    Rasterizer r(nsvgCreateRasterizer());
    if (!r)
        throw std::bad_alloc();
    return r;
}

float subScanline(int y, int s) {
    return static_cast<float>(y * kSubsamples + s) + 0.5f;
}

// The active edges where a band takes over.
struct BandStart {
    std::vector<NSVGactiveEdge> active;  // in list order; `next` unused
    int next = 0;                        // the first edge not yet reached
};

// A shape's fill or its stroke: its edges sorted by where they start, in sub-scanline units.
struct Layer {
    NSVGshape* shape;
    bool stroke;
    std::vector<NSVGedge> edges;
    NSVGcachedPaint paint;
    std::vector<BandStart> starts;  // one a band
};

// The active edges of one layer as the library's nsvg__rasterizeSortedEdges keeps them, sub-scanline by
// sub-scanline, in nodes from `pool` (one a thread, reset for every layer as the library does).
class ActiveEdges {
  public:
    ActiveEdges(NSVGrasterizer* pool, Layer& layer, const BandStart& start) : pool_(pool), layer_(layer) {
        nsvg__resetPool(pool_);
        pool_->freelist = nullptr;
        NSVGactiveEdge** tail = &head_;
        for (const NSVGactiveEdge& kept : start.active) {
            NSVGactiveEdge* z = node();
            if (!z)
                break;
            *z = kept;
            z->next = nullptr;
            *tail = z;
            tail = &z->next;
        }
        next_ = start.next;
    }

    NSVGactiveEdge* head() const { return head_; }
    int next() const { return next_; }
    // Nothing happens on row y: no edge active, none starting on it.
    bool idle(int y) const {
        return !head_ && (next_ >= edgeCount() || layer_.edges[next_].y0 > subScanline(y, kSubsamples - 1));
    }
    bool finished() const { return !head_ && next_ >= edgeCount(); }

    BandStart keep() const {
        BandStart start;
        for (const NSVGactiveEdge* z = head_; z; z = z->next) start.active.push_back(*z);
        start.next = next_;
        return start;
    }

    // The library's steps for the sub-scanline at `scany`, in its order.
    void step(float scany) {
        // Drop the edges that end before the centre of this sub-scanline, advance the others.
        NSVGactiveEdge** at = &head_;
        while (*at) {
            NSVGactiveEdge* z = *at;
            if (z->ey <= scany) {
                *at = z->next;
                nsvg__freeActive(pool_, z);
            } else {
                // Wrapping, as the library's add does on the machines it runs on, where an edge far off
                // the picture runs past an int (in C++ that add is undefined).
                z->x = static_cast<int>(static_cast<unsigned>(z->x) + static_cast<unsigned>(z->dx));
                at = &(*at)->next;
            }
        }
        // Restore the order by x; edges at the same x keep theirs.
        for (;;) {
            bool changed = false;
            at = &head_;
            while (*at && (*at)->next) {
                if ((*at)->x > (*at)->next->x) {
                    NSVGactiveEdge* t = *at;
                    NSVGactiveEdge* q = t->next;
                    t->next = q->next;
                    q->next = t;
                    *at = q;
                    changed = true;
                }
                at = &(*at)->next;
            }
            if (!changed)
                break;
        }
        // Add the edges that start before the centre and end after it, where the library puts them.
        while (next_ < edgeCount() && layer_.edges[next_].y0 <= scany) {
            NSVGedge& e = layer_.edges[next_];
            if (e.y1 > scany) {
                NSVGactiveEdge* z = nsvg__addActive(pool_, &e, scany);
                if (!z)
                    break;
                if (!head_) {
                    head_ = z;
                } else if (z->x < head_->x) {
                    z->next = head_;
                    head_ = z;
                } else {
                    NSVGactiveEdge* p = head_;
                    while (p->next && p->next->x < z->x) p = p->next;
                    z->next = p->next;
                    p->next = z;
                }
            }
            ++next_;
        }
    }

  private:
    int edgeCount() const { return static_cast<int>(layer_.edges.size()); }
    NSVGactiveEdge* node() {
        if (NSVGactiveEdge* z = pool_->freelist) {
            pool_->freelist = z->next;
            return z;
        }
        return reinterpret_cast<NSVGactiveEdge*>(nsvg__alloc(pool_, sizeof(NSVGactiveEdge)));
    }

    NSVGrasterizer* pool_;
    Layer& layer_;
    NSVGactiveEdge* head_ = nullptr;
    int next_ = 0;
};

// Flattens the layer into its edges, as nsvgRasterize does before it draws a shape (at no offset), and
// steps its edges down to each band's first row.
void prepare(Layer& layer, NSVGrasterizer* r, float scale, const std::vector<int>& bandRows) {
    r->nedges = 0;
    if (layer.stroke)
        nsvg__flattenShapeStroke(r, layer.shape, scale);
    else
        nsvg__flattenShape(r, layer.shape, scale);
    const float tx = 0, ty = 0;
    layer.edges.assign(r->edges, r->edges + r->nedges);
    for (NSVGedge& e : layer.edges) {
        e.x0 = tx + e.x0;
        e.y0 = (ty + e.y0) * kSubsamples;
        e.x1 = tx + e.x1;
        e.y1 = (ty + e.y1) * kSubsamples;
    }
    // The library's qsort is the C library's, which sorts stably (glibc's merge sort).
    std::stable_sort(layer.edges.begin(), layer.edges.end(),
                     [](const NSVGedge& a, const NSVGedge& b) { return nsvg__cmpEdge(&a, &b) < 0; });
    nsvg__initPaint(&layer.paint, layer.stroke ? &layer.shape->stroke : &layer.shape->fill,
                    layer.shape->opacity);

    const std::size_t bands = bandRows.size() - 1;
    layer.starts.assign(bands, {});
    ActiveEdges active(r, layer, {});
    int y = 0;
    for (std::size_t band = 1; band < bands; ++band) {
        for (; y < bandRows[band] && !active.finished(); ++y) {
            if (active.idle(y))
                continue;
            for (int s = 0; s < kSubsamples; ++s) active.step(subScanline(y, s));
        }
        layer.starts[band] = active.keep();
    }
}

// The library's nsvg__scanlineSolid for a plain colour, pixel for pixel the same, without its arithmetic
// where the outcome is plain: no coverage leaves a pixel as it is, full coverage of an opaque colour puts
// the colour there. Most of a picture's pixels are one or the other.
void blendColour(unsigned char* dst, int count, const unsigned char* cover, unsigned int colour) {
    const int cr = colour & 0xff, cg = (colour >> 8) & 0xff, cb = (colour >> 16) & 0xff, ca = colour >> 24;
    for (int i = 0; i < count; ++i, ++cover, dst += 4) {
        if (*cover == 0)
            continue;
        if (*cover == 255 && ca == 255) {
            dst[0] = static_cast<unsigned char>(cr);
            dst[1] = static_cast<unsigned char>(cg);
            dst[2] = static_cast<unsigned char>(cb);
            dst[3] = 255;
            continue;
        }
        int a = nsvg__div255(static_cast<int>(*cover) * ca);
        const int ia = 255 - a;
        int r = nsvg__div255(cr * a), g = nsvg__div255(cg * a), b = nsvg__div255(cb * a);
        r += nsvg__div255(ia * static_cast<int>(dst[0]));
        g += nsvg__div255(ia * static_cast<int>(dst[1]));
        b += nsvg__div255(ia * static_cast<int>(dst[2]));
        a += nsvg__div255(ia * static_cast<int>(dst[3]));
        dst[0] = static_cast<unsigned char>(r);
        dst[1] = static_cast<unsigned char>(g);
        dst[2] = static_cast<unsigned char>(b);
        dst[3] = static_cast<unsigned char>(a);
    }
}

// Draws the layer into rows [begin, end) of the picture, as nsvg__rasterizeSortedEdges does them.
void drawRows(Layer& layer, std::size_t band, int begin, int end, NSVGrasterizer* pool,
              std::vector<unsigned char>& scanline, std::uint8_t* pixels, std::size_t stride, int width,
              float scale) {
    ActiveEdges active(pool, layer, layer.starts[band]);
    const char fillRule = layer.stroke ? static_cast<char>(NSVG_FILLRULE_NONZERO) : layer.shape->fillRule;
    for (int y = begin; y < end && !active.finished(); ++y) {
        if (active.idle(y))
            continue;
        int xmin = width, xmax = 0;
        for (int s = 0; s < kSubsamples; ++s) {
            active.step(subScanline(y, s));
            if (active.head())
                nsvg__fillActiveEdges(scanline.data(), width, active.head(), kMaxWeight, &xmin, &xmax,
                                      fillRule);
        }
        xmin = std::max(xmin, 0);
        xmax = std::min(xmax, width - 1);
        if (xmin <= xmax) {
            if (layer.paint.type == NSVG_PAINT_COLOR)
                blendColour(pixels + y * stride + xmin * 4, xmax - xmin + 1, &scanline[xmin],
                            layer.paint.colors[0]);
            else
                nsvg__scanlineSolid(pixels + y * stride + xmin * 4, xmax - xmin + 1, &scanline[xmin], xmin, y,
                                    0, 0, scale, &layer.paint);
            // Coverage is only ever added within [xmin, xmax]: clearing that is clearing the row.
            std::fill(scanline.begin() + xmin, scanline.begin() + xmax + 1, 0);
        }
    }
}

// r * 255 / a without a division, which cost a tenth of the splash's raster: 2^32 / a rounded up, times
// r * 255, shifted back, is the same whole number for every r and a of a byte (checked below).
constexpr std::array<std::uint64_t, 256> kInverse = [] {
    std::array<std::uint64_t, 256> inverse{};
    for (std::uint64_t a = 1; a < 256; ++a) inverse[a] = ((std::uint64_t{1} << 32) + a - 1) / a;
    return inverse;
}();
constexpr int unpremultiplied(int value, int alpha) {
    return static_cast<int>((static_cast<std::uint64_t>(value) * 255 * kInverse[alpha]) >> 32);
}
static_assert([] {
    for (int a = 1; a < 256; ++a)
        for (int v = 0; v < 256; ++v)
            if (unpremultiplied(v, a) != v * 255 / a)
                return false;
    return true;
}());

// The library's nsvg__unpremultiplyAlpha, its first loop, for rows [begin, end).
void unpremultiply(std::uint8_t* pixels, std::size_t stride, int width, int begin, int end) {
    for (int y = begin; y < end; ++y) {
        unsigned char* row = pixels + y * stride;
        for (int x = 0; x < width; ++x) {
            const int r = row[0], g = row[1], b = row[2], a = row[3];
            if (a != 0) {
                row[0] = static_cast<unsigned char>(unpremultiplied(r, a));
                row[1] = static_cast<unsigned char>(unpremultiplied(g, a));
                row[2] = static_cast<unsigned char>(unpremultiplied(b, a));
            }
            row += 4;
        }
    }
}

// Its second loop, for rows [begin, end) once every row is unpremultiplied: a transparent pixel takes the
// colour of its opaque neighbours, the rows above and below included. The neighbour tests are the
// library's own, `> 0` included (column and row 1 never look at column or row 0).
void defringe(std::uint8_t* pixels, std::size_t stride, int width, int height, int begin, int end) {
    const auto step = static_cast<std::ptrdiff_t>(stride);
    for (int y = begin; y < end; ++y) {
        unsigned char* row = pixels + y * stride;
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            if (row[3] == 0) {
                if (x - 1 > 0 && row[-1] != 0) {
                    r += row[-4];
                    g += row[-3];
                    b += row[-2];
                    n++;
                }
                if (x + 1 < width && row[7] != 0) {
                    r += row[4];
                    g += row[5];
                    b += row[6];
                    n++;
                }
                if (y - 1 > 0 && row[-step + 3] != 0) {
                    r += row[-step];
                    g += row[-step + 1];
                    b += row[-step + 2];
                    n++;
                }
                if (y + 1 < height && row[step + 3] != 0) {
                    r += row[step];
                    g += row[step + 1];
                    b += row[step + 2];
                    n++;
                }
                if (n > 0) {
                    row[0] = static_cast<unsigned char>(r / n);
                    row[1] = static_cast<unsigned char>(g / n);
                    row[2] = static_cast<unsigned char>(b / n);
                }
            }
            row += 4;
        }
    }
}

// Rows a band takes: enough for the hand-over to pay, a few bands a thread so the threads finish
// together (rows under many shapes cost more than open sky).
int bandsFor(int width, int height) {
    constexpr long kPixelsPerBand = 32 * 1024;
    const int threads = WorkerPool::shared().workers() + 1;
    const long pixels = static_cast<long>(width) * height;
    return static_cast<int>(std::clamp<long>(pixels / kPixelsPerBand, 1, 4L * threads));
}

}  // namespace

std::unique_ptr<SvgPicture> SvgPicture::parse(std::string_view text, std::string& error) {
    // The parser writes into its input and stops at its terminating zero.
    std::string input(text);
    NSVGimage* image = nsvgParse(input.data(), "px", 96.0f);
    if (!image || image->width <= 0.0f || image->height <= 0.0f) {
        if (image)
            nsvgDelete(image);
        error = "Couldn't parse SVG image";
        return nullptr;
    }
    return std::unique_ptr<SvgPicture>(new SvgPicture(image));
}

SvgPicture::~SvgPicture() {
    nsvgDelete(image_);
}

std::optional<SvgPicture::Size> SvgPicture::rasterSize(int width, int height, std::string& error) const {
    float scale = 1.0f;
    if (width > 0 && height > 0)
        scale =
            std::min(static_cast<float>(width) / image_->width, static_cast<float>(height) / image_->height);
    else if (width > 0)
        scale = static_cast<float>(width) / image_->width;
    else if (height > 0)
        scale = static_cast<float>(height) / image_->height;
    const float w = std::ceil(image_->width * scale), h = std::ceil(image_->height * scale);
    // Compared as floats, since a side past an int's range has no int to be; a row's bytes fit in one.
    // The limit is 2^29, exact as a float: below it every float side's four bytes a pixel fit an int.
    constexpr float kSideLimit = static_cast<float>(std::numeric_limits<int>::max() / 4 + 1);
    if (!(w >= 1 && h >= 1 && w < kSideLimit && h < kSideLimit)) {
        error = "SVG raster of " + std::to_string(image_->width * scale) + " x " +
                std::to_string(image_->height * scale) + " pixels is not one we make";
        return std::nullopt;
    }
    return Size{static_cast<int>(w), static_cast<int>(h), scale};
}

void SvgPicture::rasterise(const Size& size, std::uint8_t* pixels, std::size_t stride, int bands) const {
    const int width = size.width, height = size.height;
    if (width <= 0 || height <= 0)
        return;
    if (bands <= 0)
        bands = bandsFor(width, height);
    std::vector<int> bandRows(static_cast<std::size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b) bandRows[b] = static_cast<int>(static_cast<long>(height) * b / bands);

    std::vector<Layer> layers;
    for (NSVGshape* shape = image_->shapes; shape; shape = shape->next) {
        if (!(shape->flags & NSVG_FLAGS_VISIBLE))
            continue;
        if (shape->fill.type != NSVG_PAINT_NONE)
            layers.push_back({shape, false, {}, {}, {}});
        if (shape->stroke.type != NSVG_PAINT_NONE && (shape->strokeWidth * size.scale) > 0.01f)
            layers.push_back({shape, true, {}, {}, {}});
    }

    WorkerPool& pool = WorkerPool::shared();
    const int threads = bands > 1 ? pool.workers() + 1 : 1;
    // Every layer flattened and stepped once, a layer at a time to whichever thread is free.
    std::atomic<std::size_t> nextLayer{0};
    pool.forParts(threads, [&](int) {
        const Rasterizer r = newRasterizer();
        for (std::size_t i; (i = nextLayer++) < layers.size();)
            prepare(layers[i], r.get(), size.scale, bandRows);
    });
    // Every band draws every layer in order into its own rows.
    pool.forParts(bands, [&](int band) {
        const int begin = bandRows[band], end = bandRows[band + 1];
        if (begin == end)
            return;
        for (int y = begin; y < end; ++y)
            std::memset(pixels + y * stride, 0, static_cast<std::size_t>(width) * 4);
        const Rasterizer r = newRasterizer();
        std::vector<unsigned char> scanline(static_cast<std::size_t>(width), 0);
        for (Layer& layer : layers)
            drawRows(layer, static_cast<std::size_t>(band), begin, end, r.get(), scanline, pixels, stride,
                     width, size.scale);
        unpremultiply(pixels, stride, width, begin, end);
    });
    // The fringe reads the rows either side of a band: once all of them are done.
    pool.forParts(bands, [&](int band) {
        defringe(pixels, stride, width, height, bandRows[band], bandRows[band + 1]);
    });
}

std::optional<Image> rasteriseSvg(std::string_view text, int width, int height, std::string& error) {
    const auto picture = SvgPicture::parse(text, error);
    const auto size = picture ? picture->rasterSize(width, height, error) : std::nullopt;
    if (!size)
        return std::nullopt;
    Image image = Image::uninitialised(size->width, size->height, PixelFormat::RGBA32);
    if (image.empty()) {
        error = "an SVG raster of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                " is larger than a picture may be";
        return std::nullopt;
    }
    picture->rasterise(*size, image.pixels.data(), static_cast<std::size_t>(image.stride()));
    return image;
}

}  // namespace platform
