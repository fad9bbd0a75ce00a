#include "platform/images/deflate_bands.hpp"

#include <zlib.h>

#include <cstdlib>
#include <limits>

namespace platform {

namespace {
// A 16 KiB window and half the default hash: files within 0.2 to 2 % of what the defaults make on our
// captures, in half the memory (a capture camera keeps eight states).
constexpr int kLevel = 1, kWindowBits = 14, kMemLevel = 7;
// What deflateInit2 asks for with these settings (window, chains, hash heads, pending symbols and the
// state itself), with room to spare.
constexpr std::size_t kStateBytes = (std::size_t{4} << kWindowBits) + (std::size_t{2} << (kMemLevel + 7)) +
                                    (std::size_t{4} << (kMemLevel + 6)) + (std::size_t{16} << 10);
}  // namespace

// zlib's memory for the state is carved from `memory`, kept with it.
struct Deflater::State {
    z_stream zs{};
    bool ready = false;
    PixelBytes memory;
    std::size_t used = 0;

    ~State() {
        if (ready)
            deflateEnd(&zs);
    }

    static voidpf allocate(voidpf opaque, uInt items, uInt size) {
        auto& state = *static_cast<State*>(opaque);
        const std::size_t bytes = (std::size_t{items} * size + 15) & ~std::size_t{15};
        if (state.used + bytes > state.memory.size())
            return std::calloc(items, size);  // a zlib that asks for more than this one
        void* p = state.memory.data() + state.used;
        state.used += bytes;
        return p;
    }
    static void release(voidpf opaque, voidpf p) {
        const auto& memory = static_cast<State*>(opaque)->memory;
        const auto* bytes = static_cast<const std::uint8_t*>(p);
        if (bytes < memory.data() || bytes >= memory.data() + memory.size())
            std::free(p);
    }

    // A fresh stream: made the first time, reset after.
    bool start(bool touch) {
        if (ready)
            return deflateReset(&zs) == Z_OK;
        memory.resize(kStateBytes);
        if (touch)
            touchPages(memory);
        zs.zalloc = &allocate;
        zs.zfree = &release;
        zs.opaque = this;
        ready = deflateInit2(&zs, kLevel, Z_DEFLATED, -kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
        return ready;
    }
};

Deflater::Deflater() : state_(std::make_unique<State>()) {}
Deflater::~Deflater() = default;

void Deflater::prepare() {
    state_->start(true);
}

void Deflater::deflateRows(int begin, int end, std::size_t rowBytes, bool joined,
                           const std::function<const std::uint8_t*(int y)>& row, DeflatedBand& band) {
    band.ok = false;
    band.adler = 1;
    band.rawBytes = 0;
    band.bytes.clear();
    z_stream& zs = state_->zs;
    if (!state_->start(false))
        return;
    band.bytes.resize(
        deflateBound(&zs, static_cast<uLong>(rowBytes * static_cast<std::size_t>(end - begin))) + 64);
    zs.next_out = band.bytes.data();
    zs.avail_out = static_cast<uInt>(band.bytes.size());
    uLong adler = 1;
    bool ok = true;
    for (int y = begin; y < end && ok; ++y) {
        const std::uint8_t* in = row(y);
        adler = adler32(adler, in, static_cast<uInt>(rowBytes));
        zs.next_in = const_cast<Bytef*>(in);
        zs.avail_in = static_cast<uInt>(rowBytes);
        const bool lastRow = y + 1 == end;
        const int flush = lastRow ? (joined ? Z_SYNC_FLUSH : Z_FINISH) : Z_NO_FLUSH;
        const int result = deflate(&zs, flush);
        ok = zs.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    }
    band.bytes.resize(band.bytes.size() - zs.avail_out);
    band.adler = static_cast<std::uint32_t>(adler);
    band.rawBytes = rowBytes * static_cast<std::size_t>(end - begin);
    band.ok = ok;
}

bool inflateExactly(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    if (in.size() > std::numeric_limits<uInt>::max() || out.size() > std::numeric_limits<uInt>::max())
        return false;
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&zs, Z_FINISH);
    const bool whole = result == Z_STREAM_END && zs.avail_out == 0 && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole;
}

std::uint32_t adler32Of(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    return static_cast<std::uint32_t>(adler32_z(adler, bytes.data(), bytes.size()));
}

}  // namespace platform
