/*
 * Declares a Cipher in which deriveKey turns a pass phrase, salt and iteration count into the
 * AesKey that encrypt and decrypt both take, along with an AesBlock vector.
 */
#pragma once

#include "platform/files/cipher.hpp"

namespace platform {

/// The record's cipher from OpenSSL's libcrypto: the desktop's. Stateless; any thread.
class OpenSslCipher : public Cipher {
  public:
    AesKey deriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                     int iterations) const override;
    std::vector<std::uint8_t> encrypt(const AesKey& key, const AesBlock& vector,
                                      std::span<const std::uint8_t> plain) const override;
    // An absent result is distinct from an empty vector, so callers must test for it first.
    std::optional<std::vector<std::uint8_t>> decrypt(const AesKey& key, const AesBlock& vector,
                                                     std::span<const std::uint8_t> text) const override;
    void randomBytes(std::span<std::uint8_t> out) const override;
};

}  // namespace platform
