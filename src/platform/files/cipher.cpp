/*
 * Keeps the process's cipher in one atomic pointer that cipher() reads and setCipher() swaps.
 */
#include "platform/files/cipher.hpp"

#include <atomic>

#if !defined(__ANDROID__)
#include "platform/files/openssl_cipher.hpp"
#endif

namespace platform {

namespace {
const Cipher* initialCipher() {
#if defined(__ANDROID__)
    return nullptr;  // the platform's own, installed by the Android back end
#else
    static const OpenSslCipher openSsl;
    return &openSsl;
#endif
}

std::atomic<const Cipher*>& installed() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static std::atomic<const Cipher*> current{initialCipher()};
    return current;
}
}  // namespace

const Cipher& cipher() {
    const Cipher* current = installed().load();
    if (!current)
        throw CipherError("no cipher is installed");
    return *current;
}

const Cipher* setCipher(const Cipher* next) {
    return installed().exchange(next);
}

void wipe(std::span<std::uint8_t> bytes) {
    // Stores through volatile count as observable, so they stay even when the buffer is never read
    // again.
    volatile std::uint8_t* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
}

}  // namespace platform
