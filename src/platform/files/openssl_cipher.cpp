/*
 * Implements the Cipher interface on OpenSSL's EVP functions and its random source. Each encrypt
 * or decrypt call makes a context of its own, so calls share no cipher state. Failures of the
 * library are thrown as CipherError, while a text that does not decipher is returned as nothing.
 */
#include "platform/files/openssl_cipher.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace platform {

namespace {
// OpenSSL counts in int.
constexpr std::size_t kMaxBytes = INT_MAX / 2;

/// Freeing the context also wipes the expanded key it holds.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The owner frees the context on every way out, including the throws in encrypt and decrypt.
CipherContext newCipherContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw CipherError("cannot create a cipher context");
    return context;
}
}  // namespace

AesKey OpenSslCipher::deriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                int iterations) const {
    AesKey key{};
    // The sizes are tested first, so the casts to int below cannot overflow.
    if (passPhrase.size() > kMaxBytes || salt.size() > kMaxBytes ||
        PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(key.size()),
                          key.data()) != 1) {
        // A failed derivation may have written part of the key.
        wipe(key);
        throw CipherError("cannot derive the key");
    }
    return key;
}

std::vector<std::uint8_t> OpenSslCipher::encrypt(const AesKey& key, const AesBlock& vector,
                                                 std::span<const std::uint8_t> plain) const {
    if (plain.size() > kMaxBytes)
        throw CipherError("too much to encipher");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 plain bytes get a buffer of 36
    // and fill 32, while 32 fill all 48.
    std::vector<std::uint8_t> out(plain.size() + vector.size());
    const auto context = newCipherContext();
    int written = 0;
    int last = 0;
    // CBC with PKCS#7 padding is the EVP default, so nothing turns it on. The final step writes
    // the padded last block right after what the update wrote.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), vector.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &written, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1)
        throw CipherError("cannot encipher");
    // Cuts the spare room off: for 20 plain bytes the update writes 16 and the final step 16,
    // leaving 32.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::optional<std::vector<std::uint8_t>> OpenSslCipher::decrypt(const AesKey& key, const AesBlock& vector,
                                                                std::span<const std::uint8_t> text) const {
    if (text.size() > kMaxBytes)
        return std::nullopt;
    // The update may need up to a block more than its input, hence the spare 16 bytes.
    std::vector<std::uint8_t> out(text.size() + vector.size());
    const auto context = newCipherContext();
    int written = 0;
    int last = 0;
    // Neither the key nor the text has been judged yet, so a failure here is the library's and
    // throws.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), vector.data()) != 1)
        throw CipherError("cannot start deciphering");
    // A text that is not whole blocks, or whose padding does not check out, fails in the last two steps.
    if (EVP_DecryptUpdate(context.get(), out.data(), &written, text.data(), static_cast<int>(text.size())) !=
            1 ||
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        // The update may already have put deciphered bytes in the buffer before the padding check
        // failed.
        wipe(out);
        return std::nullopt;
    }
    // The padding is not counted in `last`, so this leaves just the plain bytes.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

void OpenSslCipher::randomBytes(std::span<std::uint8_t> out) const {
    // The size test keeps the cast to int from overflowing; a request over the limit throws before
    // any byte is written.
    if (out.size() > kMaxBytes || RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw CipherError("no random bytes");
}

}  // namespace platform
