/*
 * Feeds the same inputs to two implementations of one cipher interface and compares their keys,
 * cipher texts and refusals. The first tests call both directly, while those on whole records go
 * through rewards::Crypto, which takes no cipher argument and works with the one installed by
 * setCipher. That setting outlives a single test, so the fixture installs its own cipher on
 * construction and puts the former one back in TearDown.
 */
#include "platform/android/jni_cipher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/openssl_cipher.hpp"
#include "rewards/crypto.hpp"
#include "stand_in.hpp"

namespace platform::android::testing {
namespace {

// The platform's cipher (javax.crypto in this VM, through the game's RecordCipher class) against the
// desktop's OpenSSL: a record written on one must read on the other, byte for byte the same form.
class JniCipherTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the installed pointer does not outlast java_ or
    // openSsl_.
    void TearDown() override { setCipher(previous_); }
    void use(const Cipher& c) { setCipher(&c); }

    // The order of these members matters: java_ takes its source from standIn_, and previous_
    // installs openSsl_ while it is initialised, so each must follow what it uses.
    StandIn standIn_;
    JniCipher java_{standIn_.source()};
    OpenSslCipher openSsl_;
    const Cipher* previous_ = setCipher(&openSsl_);
};

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST_F(JniCipherTest, BothDeriveTheSameKey) {
    const auto salt = bytes("abcdefghij012345678");
    for (const std::string_view pass : {"kljuc", "a", "pass phrase with blanks"})
        for (const int rounds : {1, 1000})
            EXPECT_EQ(java_.deriveKey(pass, salt, rounds), openSsl_.deriveKey(pass, salt, rounds)) << pass;
}

TEST_F(JniCipherTest, EachReadsWhatTheOtherEnciphered) {
    const AesKey key = openSsl_.deriveKey("kljuc", bytes("abcdefghij012345678"), 1000);
    AesBlock vector{};
    java_.randomBytes(vector);
    // The lengths try the padding: the empty text becomes one block of padding alone, "abc" fills
    // up to 16 bytes, and the 16-character text needs a second block, 32 bytes. The last holds a
    // character of two bytes.
    for (const std::string_view plain :
         {"", "abc", "exactly sixteen!", "{\"nagrada\":3,\"datum\":\"2024-03-03\"} \xC5\xA1"}) {
        const auto fromJava = java_.encrypt(key, vector, bytes(plain));
        // With key and vector the same, encryption has a single result, so the bytes can be
        // compared even though the vector is random.
        EXPECT_EQ(fromJava, openSsl_.encrypt(key, vector, bytes(plain))) << plain;
        EXPECT_EQ(openSsl_.decrypt(key, vector, fromJava), bytes(plain)) << plain;
        EXPECT_EQ(java_.decrypt(key, vector, fromJava), bytes(plain)) << plain;
    }
}

TEST_F(JniCipherTest, AForeignKeyOrBrokenBlocksGiveNothingOnBoth) {
    const AesKey key = openSsl_.deriveKey("kljuc", bytes("abcdefghij012345678"), 1000);
    const AesKey other = openSsl_.deriveKey("drugi", bytes("abcdefghij012345678"), 1000);
    // Fixed, unlike the random vector above, so the foreign key meets the same cipher text in
    // every run.
    const AesBlock vector{};
    const auto text = openSsl_.encrypt(key, vector, bytes("the player's rewards"));
    // The 20 characters are padded to 32 bytes; the 31 left here are not a whole number of blocks.
    const auto cut = std::vector<std::uint8_t>(text.begin(), text.end() - 1);
    // The casts give the list one element type, which could not be deduced from two different
    // classes.
    for (const Cipher* c : {static_cast<const Cipher*>(&java_), static_cast<const Cipher*>(&openSsl_)}) {
        // Padding alone lets a foreign key through now and then; this pair is known to fail it.
        EXPECT_EQ(c->decrypt(other, vector, text), std::nullopt);
        EXPECT_EQ(c->decrypt(key, vector, cut), std::nullopt);
        // No block at all has no padding to check: never an empty text.
        EXPECT_EQ(c->decrypt(key, vector, {}), std::nullopt);
    }
}

TEST_F(JniCipherTest, ARecordOfItsVectorAloneIsRefusedOnBoth) {
    // Length 16, sixteen zero bytes, no cipher text.
    const std::string vectorOnly = "EAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    for (const Cipher* c : {static_cast<const Cipher*>(&java_), static_cast<const Cipher*>(&openSsl_)}) {
        use(*c);
        EXPECT_THROW(rewards::Crypto::DecryptStringAES(vectorOnly, "kljuc"), rewards::CryptoError);
    }
}

TEST_F(JniCipherTest, TheRecordWrittenOnOnePathIsReadOnTheOther) {
    const std::string plain = "1|2024-03-03|\xE2\x9C\x93";
    use(java_);
    const std::string fromJava = rewards::Crypto::EncryptStringAES(plain, "kljuc");
    use(openSsl_);
    EXPECT_EQ(rewards::Crypto::DecryptStringAES(fromJava, "kljuc"), plain);
    const std::string fromOpenSsl = rewards::Crypto::EncryptStringAES(plain, "kljuc");
    use(java_);
    EXPECT_EQ(rewards::Crypto::DecryptStringAES(fromOpenSsl, "kljuc"), plain);
    EXPECT_THROW(rewards::Crypto::DecryptStringAES(fromOpenSsl, "drugi"), rewards::CryptoError);
    // Java was in use for the refused record, and an exception left pending would spoil the next
    // JNI call.
    EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
}

TEST_F(JniCipherTest, NoActivityIsACipherError) {
    JniCipher lost({[] { return JavaVm::env(); }, [](JNIEnv*) -> jobject { return nullptr; }});
    // The span is empty, so the error has to come from the missing activity and not from filling
    // bytes.
    EXPECT_THROW(lost.randomBytes(std::span<std::uint8_t>()), CipherError);
}

}  // namespace
}  // namespace platform::android::testing
