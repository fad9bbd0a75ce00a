#pragma once

#include <jni.h>

#include <mutex>

#include "platform/android/jni_support.hpp"
#include "platform/files/cipher.hpp"

namespace platform::android {

/// The record's cipher on Android: the platform's javax.crypto through the game's Java class
/// "com.morvane.dollhouse.RecordCipher", so the package carries no cipher library of its own. The class
/// and its method ids are looked up once, through the activity's class loader. Java's failures are thrown
/// as CipherError. Any thread that the source gives a JNIEnv for.
class JniCipher : public Cipher {
  public:
    static constexpr const char* kCipherClass = "com.morvane.dollhouse.RecordCipher";

    explicit JniCipher(JniSource source) : source_(std::move(source)) {}

    AesKey deriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                     int iterations) const override;
    std::vector<std::uint8_t> encrypt(const AesKey& key, const AesBlock& vector,
                                      std::span<const std::uint8_t> plain) const override;
    std::optional<std::vector<std::uint8_t>> decrypt(const AesKey& key, const AesBlock& vector,
                                                     std::span<const std::uint8_t> text) const override;
    void randomBytes(std::span<std::uint8_t> out) const override;

  private:
    struct Ids {
        GlobalRef cls;
        jmethodID deriveKey = nullptr, encrypt = nullptr, decrypt = nullptr, randomBytes = nullptr;
    };
    /// The calling thread's JNIEnv, with the ids looked up on first use.
    JNIEnv* env() const;
    jbyteArray call(JNIEnv* env, const char* what, jmethodID method, const jvalue* args) const;
    /// RecordCipher's `method` (encrypt or decrypt) of `bytes` under the key and vector; nothing when it
    /// gives nothing. The method is named by member since its id is only known once env() has run.
    std::optional<std::vector<std::uint8_t>> crypt(const char* what, jmethodID Ids::*method,
                                                   const AesKey& key, const AesBlock& vector,
                                                   std::span<const std::uint8_t> bytes) const;

    JniSource source_;
    mutable std::once_flag looked_;
    mutable Ids ids_;
};

}  // namespace platform::android
