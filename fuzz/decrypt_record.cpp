// Arbitrary stored records for the record cipher: each must decipher or be refused with CryptoError,
// never crash, read out of bounds, leak or hang. Any other exception escapes and counts as a crash.

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rewards/crypto.hpp"
#include "rewards/record_secret.hpp"

namespace {

void decipher(std::string_view stored) {
    try {
        rewards::Crypto::DecryptStringAES(stored, rewards::kRecordPassphrase);
    } catch (const rewards::CryptoError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input as stored text reaches the Base64 check; the input under a Base64 layer reaches the
    // length prefix, the vector and the cipher blocks.
    decipher(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string encoded(4 * ((size + 2) / 3) + 1, '\0');
    encoded.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), data, static_cast<int>(size))));
    decipher(encoded);
    return 0;
}
