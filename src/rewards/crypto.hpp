#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace rewards {

/// A stored record that cannot be deciphered: not Base64, a length prefix that lies, no 16-byte
/// initialisation vector, a cipher text that is not whole blocks, a padding check that fails (another
/// pass phrase or salt) or text that is not UTF-8. Also thrown when the cipher library itself fails.
class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A required argument was empty; argument() is its name ("plainText", "sharedSecret").
class MissingArgument : public std::invalid_argument {
  public:
    explicit MissingArgument(std::string argument)
        : std::invalid_argument("missing argument \"" + argument + "\""), argument_(std::move(argument)) {}
    const std::string& argument() const { return argument_; }

  private:
    std::string argument_;
};

/// The cipher of the protected preference record "data". The stored form is Base64 of: the vector length
/// (int32, little-endian, 16), a fresh random initialisation vector, then AES-256-CBC with PKCS#7 padding
/// over the UTF-8 text. The key is PBKDF2-HMAC-SHA1 of the pass phrase and the build's salt, 1000 rounds,
/// derived anew on every call. Errors are exceptions: the caller catches CryptoError for a damaged or
/// foreign record; MissingArgument marks a caller's mistake. No call returns partial text.
/// Stateless apart from the constant salt; safe on any thread, used on the main thread.
class Crypto {
  public:
    Crypto() = delete;

    /// The stored form of `plainText` (UTF-8, non-empty) under `sharedSecret` (non-empty). Throws
    /// MissingArgument naming "plainText" first, then "sharedSecret"; std::invalid_argument for text that
    /// is not UTF-8 (it could never be read back); CryptoError when the cipher library fails.
    static std::string EncryptStringAES(std::string_view plainText, std::string_view sharedSecret);

    /// The UTF-8 text of a stored form (a leading byte-order mark dropped), or "" when either argument
    /// is empty, since an absent record reads as "". Throws CryptoError for anything else it cannot read.
    static std::string DecryptStringAES(std::string_view cipherText, std::string_view sharedSecret);

  private:
    struct ByteStream;

    /// One block of the stored form: a 32-bit little-endian signed length N, then N bytes. Nothing when
    /// the length is short, negative or larger than what is left. The span points into the stream.
    static std::optional<std::span<const std::uint8_t>> ReadByteArray(ByteStream& s);

    /// ASCII bytes of the build's salt text.
    static const std::array<std::uint8_t, 19> _salt;
};

}  // namespace rewards
