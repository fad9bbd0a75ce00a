/*
 * Finds the loaded ELF module that contains this code and reads the GNU build-id note from its
 * mapped segments as hex text. buildId() runs the search once through dl_iterate_phdr, which calls
 * findModule for the loaded objects in turn; the Search passed along carries the address in and
 * the id out. The result stays in a function-local static, so later calls only return it.
 */
#include "platform/os/build_id.hpp"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

struct Search {
    std::uintptr_t address;
    std::string id;
};

// Notes pad their name and descriptor to 4 bytes: 5 becomes 8, 4 stays 4.
std::size_t aligned4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// The GNU build-id note among a loaded segment's notes.
std::string buildIdIn(const unsigned char* notes, std::size_t size) {
    static constexpr char kOwner[] = "GNU";
    for (std::size_t at = 0; at + sizeof(ElfW(Nhdr)) <= size;) {
        ElfW(Nhdr) note;
        // Copied out, since a byte pointer promises no alignment for the header.
        std::memcpy(&note, notes + at, sizeof note);
        const std::size_t name = at + sizeof note, desc = name + aligned4(note.n_namesz);
        // desc is tested first so that size - desc cannot wrap; comparing by subtraction also
        // keeps a huge n_descsz from overflowing a sum.
        if (desc > size || note.n_descsz > size - desc)
            break;
        // sizeof kOwner is 4: the terminating zero counts, as it does in n_namesz.
        if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == sizeof kOwner &&
            std::memcmp(notes + name, kOwner, sizeof kOwner) == 0) {
            static constexpr char kHex[] = "0123456789abcdef";
            std::string hex;
            for (std::size_t i = 0; i < note.n_descsz; ++i) {
                hex += kHex[notes[desc + i] >> 4];
                hex += kHex[notes[desc + i] & 15];
            }
            return hex;
        }
        at = desc + aligned4(note.n_descsz);
    }
    return {};
}

int findModule(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && search->address >= start &&
            search->address - start < segment.p_memsz)
            holds = true;
    }
    if (!holds)
        return 0;
    // A module may have several note segments; the first that yields an id ends the loop.
    for (int i = 0; i < info->dlpi_phnum && search->id.empty(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_NOTE)
            search->id = buildIdIn(reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr),
                                   segment.p_memsz);
    }
    // Nonzero stops dl_iterate_phdr: the right module was found, even if it holds no id.
    return 1;
}

}  // namespace

const std::string& buildId() {
    static const std::string id = [] {
        // The address of a function in this file marks the module it was linked into.
        Search search{reinterpret_cast<std::uintptr_t>(&findModule), {}};
        dl_iterate_phdr(&findModule, &search);
        return search.id;
    }();
    return id;
}

}  // namespace platform
