#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

/// The cipher library failed (not a wrong key: that is decrypt's nothing).
class CipherError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using AesKey = std::array<std::uint8_t, 32>;
using AesBlock = std::array<std::uint8_t, 16>;

/// The standard cryptography the protected preference record needs: PBKDF2 with HMAC-SHA1, AES-256 in CBC
/// mode with PKCS#7 padding, and a random source. On a desktop OpenSSL gives them; on Android the
/// platform's own (javax.crypto through JNI), which the system keeps up to date. Both give the same bytes.
class Cipher {
  public:
    virtual ~Cipher() = default;

    /// The key of `passPhrase` (UTF-8) and `salt` after `iterations` rounds. Throws CipherError.
    virtual AesKey deriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                             int iterations) const = 0;
    /// The cipher text of `plain`, padded to whole blocks. Throws CipherError.
    virtual std::vector<std::uint8_t> encrypt(const AesKey& key, const AesBlock& vector,
                                              std::span<const std::uint8_t> plain) const = 0;
    /// The plain bytes, or nothing when the text is not whole blocks (an empty text included: padding
    /// always leaves a block) or its padding does not check out (a wrong key or damage). Throws CipherError
    /// when the library itself fails.
    virtual std::optional<std::vector<std::uint8_t>> decrypt(const AesKey& key, const AesBlock& vector,
                                                             std::span<const std::uint8_t> text) const = 0;
    /// Bytes from the system's cryptographic random source. Throws CipherError.
    virtual void randomBytes(std::span<std::uint8_t> out) const = 0;
};

/// The process's cipher: OpenSSL's on a desktop; on Android the one the back end installs before the
/// game starts. Throws CipherError when there is none.
const Cipher& cipher();
/// Installs `next` (not owned; it must outlive its use) and returns the one before; nullptr uninstalls.
const Cipher* setCipher(const Cipher* next);

/// Overwrites `bytes` with zeros in a way the compiler keeps: for keys that must not linger in memory.
void wipe(std::span<std::uint8_t> bytes);

}  // namespace platform
