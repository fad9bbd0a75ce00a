#include "rewards/crypto.hpp"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/files/cipher.hpp"
#include "rewards/record_secret.hpp"

namespace rewards {
namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kBlockBytes = 16;  // the AES block, and so the initialisation vector
constexpr std::size_t kPrefixBytes = 4;
// The cipher libraries count in int, and Base64 turns 3 bytes into 4: this bound keeps every count in range.
constexpr std::size_t kMaxBytes = INT_MAX / 2;

static_assert(kRecordSalt.size() == 19, "DH_RECORD_SALT is checked at configure time");

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 19> asciiBytes(std::string_view text) {
    std::array<std::uint8_t, 19> bytes{};
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

/// The record key; wiped when it goes out of scope, whether the call succeeds or throws.
class DerivedKey {
  public:
    DerivedKey(std::string_view passPhrase, std::span<const std::uint8_t> salt)
        : key_(derive(passPhrase, salt)) {}
    ~DerivedKey() { platform::wipe(key_); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;

    const platform::AesKey& key() const { return key_; }

  private:
    // Returned straight into key_, so no copy of the key is left behind unwiped.
    static platform::AesKey derive(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
        try {
            return platform::cipher().deriveKey(passPhrase, salt, kIterations);
        } catch (const platform::CipherError&) {
            throw CryptoError("cannot derive the record key");
        }
    }

    platform::AesKey key_;
};

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (n > 1)
            group |= std::uint32_t{bytes[i + 1]} << 8;
        if (n > 2)
            group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= n ? kBase64Digits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return text;
}

bool isBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

/// Strict standard Base64: whole groups of four, "=" only as the last one or two characters, no blanks
/// or line breaks.
std::optional<Bytes> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > kMaxBytes)
        return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isBase64Digit))
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        group = group << 6 | static_cast<std::uint32_t>(kBase64Digits.find(text[i]));
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // The last group short of its padding: 3 digits give 2 bytes, 2 give 1.
    if (padding == 1) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (padding == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    }
    return bytes;
}

/// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t point = 0;
        std::uint32_t least = 0;
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            point = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            point = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            point = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            point = point << 6 | (next & 0x3Fu);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

struct Crypto::ByteStream {
    std::span<const std::uint8_t> rest;

    /// Up to `count` bytes from the front; fewer when the stream ends first.
    std::span<const std::uint8_t> read(std::size_t count) {
        const auto part = rest.first(std::min(count, rest.size()));
        rest = rest.subspan(part.size());
        return part;
    }
};

const std::array<std::uint8_t, 19> Crypto::_salt = asciiBytes(kRecordSalt);

std::string Crypto::EncryptStringAES(std::string_view plainText, std::string_view sharedSecret) {
    if (plainText.empty())
        throw MissingArgument("plainText");
    if (sharedSecret.empty())
        throw MissingArgument("sharedSecret");
    // A record that could not be read back would lose the player's progress: refuse it here instead.
    if (!isUtf8(plainText))
        throw std::invalid_argument("plainText is not UTF-8 text");
    if (plainText.size() > kMaxBytes - kPrefixBytes - 2 * kBlockBytes)
        throw std::invalid_argument("plainText is too long for the record");

    const DerivedKey key(sharedSecret, _salt);
    platform::AesBlock vector{};
    Bytes text;
    try {
        platform::cipher().randomBytes(vector);
        text = platform::cipher().encrypt(
            key.key(), vector, {reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()});
    } catch (const platform::CipherError& e) {
        throw CryptoError(std::string("cannot encipher the record: ") + e.what());
    }

    // The length prefix, the vector, then the cipher text.
    Bytes stored(kPrefixBytes + kBlockBytes);
    stored[0] = static_cast<std::uint8_t>(kBlockBytes);
    std::copy(vector.begin(), vector.end(), stored.begin() + kPrefixBytes);
    stored.insert(stored.end(), text.begin(), text.end());
    return encodeBase64(stored);
}

std::string Crypto::DecryptStringAES(std::string_view cipherText, std::string_view sharedSecret) {
    if (cipherText.empty() || sharedSecret.empty())
        return "";

    const auto stored = decodeBase64(cipherText);
    if (!stored)
        throw CryptoError("the record is not Base64 text");
    ByteStream stream{*stored};
    const auto vector = ReadByteArray(stream);
    if (!vector || vector->size() != kBlockBytes)
        throw CryptoError("the record has no 16-byte initialisation vector");

    const DerivedKey key(sharedSecret, _salt);
    platform::AesBlock iv{};
    std::copy(vector->begin(), vector->end(), iv.begin());
    std::optional<Bytes> bytes;
    try {
        bytes = platform::cipher().decrypt(key.key(), iv, stream.rest);
    } catch (const platform::CipherError& e) {
        throw CryptoError(std::string("cannot decipher the record: ") + e.what());
    }
    // A cipher text that is not whole blocks, or whose padding does not check out (another pass phrase
    // or salt, or damage).
    if (!bytes)
        throw CryptoError("the record does not decipher: another pass phrase or salt, or damaged");
    std::string plain(bytes->begin(), bytes->end());
    platform::wipe(*bytes);

    if (plain.starts_with(kByteOrderMark))
        plain.erase(0, kByteOrderMark.size());
    // Padding alone lets about one foreign record in 256 through; its text is then noise, which is
    // almost never UTF-8.
    if (!isUtf8(plain))
        throw CryptoError("the record does not decipher to UTF-8 text");
    return plain;
}

std::optional<std::span<const std::uint8_t>> Crypto::ReadByteArray(ByteStream& s) {
    const auto prefix = s.read(kPrefixBytes);
    if (prefix.size() < kPrefixBytes)
        return std::nullopt;
    const auto length =
        static_cast<std::int32_t>(std::uint32_t{prefix[0]} | std::uint32_t{prefix[1]} << 8 |
                                  std::uint32_t{prefix[2]} << 16 | std::uint32_t{prefix[3]} << 24);
    if (length < 0)
        return std::nullopt;
    const auto block = s.read(static_cast<std::size_t>(length));
    if (block.size() < static_cast<std::size_t>(length))
        return std::nullopt;
    return block;
}

}  // namespace rewards
