/*
 * Checks the enciphering of stored records: their layout and size, the round trip of text, and the
 * refusal of damaged or foreign records. A record is the Base64 form of a four-byte vector length,
 * a 16-byte vector and AES-256-CBC cipher text. The helpers seal and open build and read that form
 * with OpenSSL alone, so each direction of Crypto is measured against something other than itself.
 * For the damage tests a good record is decoded, changed and encoded again, and deciphering it
 * must throw and give no text.
 */
#include "rewards/crypto.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "rewards/record_secret.hpp"

namespace rewards {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stored form rebuilt here straight from OpenSSL, so a fault that Crypto makes symmetrically in both
// directions (key derivation, layout, byte order) still shows.

std::string toBase64(const Bytes& bytes) {
    // Base64 turns each started group of 3 bytes into 4 characters; the extra one is for the NUL
    // that EVP_EncodeBlock writes. 52 bytes need 4 * 18 + 1 = 73, and the resize to the returned
    // length drops the NUL, leaving 72.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                         bytes.data(), static_cast<int>(bytes.size()))));
    return text;
}

Bytes fromBase64(const std::string& text) {
    Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    EXPECT_GE(length, 0) << text;
    // EVP_DecodeBlock counts padding as zero bytes, so one byte is taken off for each "=". A
    // record of 72 characters decodes to 54, and its two "=" bring that to 52. The text must have
    // at least two characters for this look at its end.
    const auto padding = static_cast<std::size_t>(std::count(text.end() - 2, text.end(), '='));
    bytes.resize(static_cast<std::size_t>(std::max(length, 0)) - padding);
    return bytes;
}

// PBKDF2 with HMAC-SHA1 and 1000 rounds. These numbers and the 32 bytes of an AES-256 key must
// stay equal to what Crypto uses, or neither seal nor open would agree with it.
Bytes recordKey(std::string_view passPhrase, std::string_view salt) {
    Bytes key(32);
    EXPECT_EQ(1, PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()),
                                   reinterpret_cast<const unsigned char*>(salt.data()),
                                   static_cast<int>(salt.size()), 1000, EVP_sha1(), 32, key.data()));
    return key;
}

Bytes aes(bool encrypt, const Bytes& key, const Bytes& vector, const Bytes& input) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so one block beyond the input is enough: 20 bytes of text become
    // 32, and 36 are there.
    Bytes output(input.size() + 16);
    int written = 0;
    int last = 0;
    // The steps must run in this order, and the chain stops at the first failure. The final call
    // writes the padded last block when enciphering, and checks and removes the padding when
    // deciphering.
    const bool ok =
        EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), vector.data(), encrypt) == 1 &&
        EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) ==
            1 &&
        EVP_CipherFinal_ex(context, output.data() + written, &last) == 1;
    // Freed before the check, so the context is released on failure too.
    EVP_CIPHER_CTX_free(context);
    EXPECT_TRUE(ok);
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

/// A stored record made without Crypto: prefix 16, a fixed vector, the cipher text of `plain`.
std::string seal(std::string_view plain, std::string_view passPhrase, std::string_view salt = kRecordSalt) {
    const Bytes vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The vector length, 16, as four bytes with the lowest first.
    Bytes stored{16, 0, 0, 0};
    stored.insert(stored.end(), vector.begin(), vector.end());
    const Bytes cipher = aes(true, recordKey(passPhrase, salt), vector, Bytes(plain.begin(), plain.end()));
    stored.insert(stored.end(), cipher.begin(), cipher.end());
    return toBase64(stored);
}

/// Crypto's record opened without Crypto.
std::string open(const std::string& stored, std::string_view passPhrase) {
    // Bytes 0 to 3 are skipped unread, 4 to 19 are the vector, and the rest is cipher text. The
    // record must therefore decode to at least 20 bytes.
    const Bytes bytes = fromBase64(stored);
    const Bytes vector(bytes.begin() + 4, bytes.begin() + 20);
    const Bytes plain =
        aes(false, recordKey(passPhrase, kRecordSalt), vector, Bytes(bytes.begin() + 20, bytes.end()));
    return std::string(plain.begin(), plain.end());
}

constexpr std::string_view kPass = kRecordPassphrase;

// decodedBytes is 4 + 16 + the padded text. One byte pads to 16, giving 36 bytes and 48
// characters. 16 bytes already fill a block, so a whole block of padding follows: 4 + 16 + 32 = 52
// bytes and 72 characters.
struct SizeCase {
    const char* name;
    std::string plain;
    std::size_t decodedBytes;
    std::size_t storedChars;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SizeCase. Failures then show the case name and not a dump of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class CryptoStoredSize : public testing::TestWithParam<SizeCase> {};

TEST_P(CryptoStoredSize, FollowsTheUtf8ByteCountAndStartsWithTheVectorLength) {
    const SizeCase& c = GetParam();
    const std::string stored = Crypto::EncryptStringAES(c.plain, kPass);
    EXPECT_EQ(stored.size(), c.storedChars);
    const Bytes bytes = fromBase64(stored);
    // Asserted, not just expected, because the next line reads the first four bytes.
    ASSERT_EQ(bytes.size(), c.decodedBytes);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x10, 0, 0, 0}));
    EXPECT_EQ(Crypto::DecryptStringAES(stored, kPass), c.plain);
}

// The lambda turns each case name into part of the test name, so the names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sizes, CryptoStoredSize,
                         testing::Values(SizeCase{"OneByte", "a", 36, 48},
                                         SizeCase{"FifteenBytes", std::string(15, 'a'), 36, 48},
                                         SizeCase{"SixteenBytes", std::string(16, 'a'), 52, 72},
                                         SizeCase{"ThirtyOneBytes", std::string(31, 'a'), 52, 72},
                                         // Two bytes a letter: the count is of bytes, not characters.
                                         SizeCase{"SevenTwoByteLetters", "ééééééé", 36, 48},
                                         SizeCase{"EightTwoByteLetters", "éééééééé", 52, 72}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(Crypto, SameTextTwiceGivesTwoRecordsWithFreshVectors) {
    const std::string first = Crypto::EncryptStringAES("abc", kPass);
    const std::string second = Crypto::EncryptStringAES("abc", kPass);
    EXPECT_NE(first, second);
    const Bytes a = fromBase64(first);
    const Bytes b = fromBase64(second);
    // Compares the vectors themselves: different records alone would not show where the difference
    // comes from.
    EXPECT_NE(Bytes(a.begin() + 4, a.begin() + 20), Bytes(b.begin() + 4, b.begin() + 20));
    EXPECT_EQ(Crypto::DecryptStringAES(first, kPass), "abc");
    EXPECT_EQ(Crypto::DecryptStringAES(second, kPass), "abc");
}

TEST(Crypto, StoredFormMatchesAnIndependentCipher) {
    const std::string field = "DailyRewards:2024_3_7_2@";
    // Crypto writes and OpenSSL reads here, and the next line goes the other way, so a fault in
    // one direction cannot be hidden by the other.
    EXPECT_EQ(open(Crypto::EncryptStringAES(field, kPass), kPass), field);
    EXPECT_EQ(Crypto::DecryptStringAES(seal(field, kPass), kPass), field);
}

TEST(Crypto, RoundTripsAnyUtf8Text) {
    // The text with the NUL is given its length, 3, because a plain literal would end after "a".
    // The long text spans many cipher blocks and ends in a two-byte letter.
    const std::string texts[] = {
        "DailyRewards:2024_12_31_6@rest",
        "Ćevapčići, žuta kuća",
        "人形の家",
        "\xF0\x9F\x8F\xA0 house \xF0\x9F\x91\x97",  // four-byte sequences
        std::string("a\0b", 3),                     // an embedded NUL is text too
        std::string(1000, 'x') + "ñ",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Crypto::DecryptStringAES(Crypto::EncryptStringAES(text, kPass), kPass), text);
    }
}

TEST(Crypto, ALeadingByteOrderMarkIsDropped) {
    // The mark is the three bytes EF BB BF. It is enciphered with the text, so six bytes of text
    // go in and only the last three come back.
    const std::string marked = std::string("\xEF\xBB\xBF") + "abc";
    EXPECT_EQ(Crypto::DecryptStringAES(seal(marked, kPass), kPass), "abc");
}

TEST(Crypto, ForeignRecordFailsInsteadOfGivingAlteredText) {
    const std::string texts[] = {"abc", "DailyRewards:2024_3_7_2@", std::string(40, 'q')};
    // A short phrase, one character too many, the first one missing, and the first four kept with
    // a different fifth. The choice between "a" and "b" makes sure the fifth differs. The true
    // phrase must have at least five characters.
    const std::string wrongPassPhrases[] = {"x", std::string(kPass) + "x", std::string(kPass.substr(1)),
                                            std::string(kPass.substr(0, 4)) + (kPass[4] == 'a' ? "b" : "a")};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string stored = Crypto::EncryptStringAES(text, kPass);
        for (const std::string& wrong : wrongPassPhrases) {
            SCOPED_TRACE(wrong);
            EXPECT_THROW(Crypto::DecryptStringAES(stored, wrong), CryptoError);
        }
        // The pass phrase is right here and only the salt differs, which is enough to derive
        // another key.
        EXPECT_THROW(Crypto::DecryptStringAES(seal(text, kPass, "another0salt0of0019"), kPass), CryptoError);
    }
}

// Deciphered noise passes the padding check about once in 256 tries; it must not come back as text.
TEST(Crypto, TextThatIsNotUtf8IsRefusedBothWays) {
    // Not a lead byte, cut short, overlong, a surrogate, above U+10FFFF.
    const std::string notUtf8[] = {"\xFF\xFExy", "caf\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const std::string& text : notUtf8) {
        SCOPED_TRACE(testing::PrintToString(text));
        // seal uses the right key and proper padding, so the deciphering itself succeeds and only
        // the check of the text can refuse it. In the other direction the fault is the caller's,
        // hence a different exception type.
        EXPECT_THROW(Crypto::DecryptStringAES(seal(text, kPass), kPass), CryptoError);
        EXPECT_THROW(Crypto::EncryptStringAES(text, kPass), std::invalid_argument);
    }
}

TEST(Crypto, EmptyArguments) {
    struct Case {
        std::string plain, secret, argument;
    };
    // With both arguments empty the error names plainText, so that one is checked first.
    for (const Case& c :
         {Case{"", "", "plainText"}, Case{"", "key", "plainText"}, Case{"abc", "", "sharedSecret"}}) {
        SCOPED_TRACE(c.argument + " from \"" + c.plain + "\", \"" + c.secret + "\"");
        try {
            Crypto::EncryptStringAES(c.plain, c.secret);
            ADD_FAILURE() << "no error";
        } catch (const MissingArgument& e) {
            EXPECT_EQ(e.argument(), c.argument);
            EXPECT_NE(std::string(e.what()).find(c.argument), std::string::npos);
        }
    }
    // An absent record reads as the empty text.
    EXPECT_EQ(Crypto::DecryptStringAES("", kPass), "");
    // The missing pass phrase gives the empty text here, while enciphering without one throws.
    EXPECT_EQ(Crypto::DecryptStringAES(Crypto::EncryptStringAES("abc", kPass), ""), "");
}

// Damaged records, made from a good one of 20 bytes of text (two cipher blocks, 52 bytes stored).
struct DamageCase {
    // damage gets a good record in its stored form and returns the stored form to try.
    const char* name;
    std::function<std::string(const std::string& good)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Decodes, changes and encodes again, so the result is still proper Base64 and the refusal has to
// come from the layout or the cipher.
std::function<std::string(const std::string&)> onBytes(std::function<void(Bytes&)> change) {
    return [change](const std::string& good) {
        Bytes bytes = fromBase64(good);
        change(bytes);
        return toBase64(bytes);
    };
}

std::function<std::string(const std::string&)> withPrefix(std::int64_t length) {
    return onBytes([length](Bytes& b) {
        // The cast keeps the low 32 bits, so negative lengths become their two's complement: -1 is
        // written as FF FF FF FF and 1000 as E8 03 00 00. The bytes behind the prefix stay good.
        const auto bits = static_cast<std::uint32_t>(length);
        for (int i = 0; i < 4; ++i)
            b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    });
}

std::function<std::string(const std::string&)> cutTo(std::size_t size) {
    // Counted in decoded bytes of the 52: 3 cuts into the prefix, 19 into the vector, 20 leaves no
    // cipher text, and 51 leaves an incomplete block.
    return onBytes([size](Bytes& b) { b.resize(size); });
}

std::function<std::string(const std::string&)> replacedBy(std::string t) {
    return [t](const std::string&) { return t; };
}

class CryptoDamagedRecord : public testing::TestWithParam<DamageCase> {
  protected:
    // 20 bytes, so the second cipher block holds 4 bytes of text and 12 of padding. The byte
    // positions in the cases depend on this length.
    static constexpr std::string_view kText = "DailyRewards:2024_3_";
};

TEST_P(CryptoDamagedRecord, FailsWithoutText) {
    const std::string good = Crypto::EncryptStringAES(kText, kPass);
    ASSERT_EQ(Crypto::DecryptStringAES(good, kPass), kText);
    const std::string damaged = GetParam().damage(good);
    // Without this, a case that changes nothing, such as a prefix of 16, would be reported as a
    // record that wrongly opens.
    ASSERT_NE(damaged, good);
    EXPECT_THROW(Crypto::DecryptStringAES(damaged, kPass), CryptoError);
}

// LastBlockDropped still leaves a whole block, but it deciphers to "DailyRewards:202", whose last
// byte is no valid padding count. FlippedPaddingBit changes byte 35, the last of the first cipher
// block: in CBC that spoils its own block and flips the same bit in the last byte of the next one.
INSTANTIATE_TEST_SUITE_P(
    Damage, CryptoDamagedRecord,
    testing::Values(
        // Not standard Base64. Blanks and a stray "=" would otherwise decode to the good bytes or nearly.
        DamageCase{"Prose", replacedBy("this is not base64!!")},
        DamageCase{"LastCharacterLost", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
        DamageCase{"UrlAlphabet", [](const std::string& g) { return g.substr(0, 12) + "-" + g.substr(13); }},
        DamageCase{"StrayPadding", [](const std::string& g) { return g.substr(0, 12) + "=" + g.substr(13); }},
        DamageCase{"LeadingBlanks", [](const std::string& g) { return "    " + g; }},
        DamageCase{"TrailingLineBreaks", [](const std::string& g) { return g + "\r\n\r\n"; }},
        DamageCase{"InnerLineBreaks",
                   [](const std::string& g) { return g.substr(0, 36) + "\r\n\r\n" + g.substr(36); }},
        DamageCase{"ThreePaddingChars", replacedBy("Q===")}, DamageCase{"OnlyPadding", replacedBy("====")},
        // The length prefix lies.
        DamageCase{"PrefixPastTheEnd", withPrefix(1000)}, DamageCase{"PrefixMinusOne", withPrefix(-1)},
        DamageCase{"PrefixMostNegative", withPrefix(INT32_MIN)},
        DamageCase{"PrefixLargest", withPrefix(INT32_MAX)}, DamageCase{"PrefixZero", withPrefix(0)},
        DamageCase{"PrefixShortVector", withPrefix(8)}, DamageCase{"PrefixSeventeen", withPrefix(17)},
        DamageCase{"PrefixLongVector", withPrefix(32)},
        // Truncated.
        DamageCase{"ShorterThanPrefix", cutTo(3)}, DamageCase{"VectorCut", cutTo(19)},
        DamageCase{"NoCipherText", cutTo(20)}, DamageCase{"LastBlockDropped", cutTo(36)},
        // Cipher text that is not whole blocks, or whose padding is broken.
        DamageCase{"OneByteShort", cutTo(51)},
        DamageCase{"OneByteOver", onBytes([](Bytes& b) { b.push_back(0); })},
        // Flips the last padding byte 0x0C to 0x0D, which the twelve before it do not match.
        DamageCase{"FlippedPaddingBit", onBytes([](Bytes& b) { b[4 + 16 + 15] ^= 0x01; })}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rewards
