/*
 * Carries the cipher's operations over to static Java methods through JNI. Each public operation
 * runs inside `guarded`, gets its JNIEnv from env(), opens a local frame, copies its input into
 * Java arrays and copies the answer back out. env() has to come before any use of `ids_`, because
 * its first successful run fills them in. That shared state is written only under the once flag,
 * so later calls just read it.
 */
#include "platform/android/jni_cipher.hpp"

#include <climits>

#include "platform/os/activity.hpp"

namespace platform::android {

namespace {
// Local references a frame has room for; crypt makes four itself, three arrays going in and one
// coming out.
constexpr int kFrame = 16;

jbyteArray newBytes(JNIEnv* env, std::span<const std::uint8_t> bytes) {
    // Java array lengths are signed 32-bit, so a larger size would not survive the cast below.
    if (bytes.size() > INT_MAX)
        throw CipherError("too many bytes for Java");
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    // A failed allocation gives null with an exception pending; it has to be thrown here, before
    // the null array is written to.
    throwIfPending(env, "making a byte array");
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// `array` must not be null, as GetArrayLength does not accept it; both callers test for that
// first.
std::vector<std::uint8_t> readBytes(JNIEnv* env, jbyteArray array) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(env->GetArrayLength(array)));
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

template <typename Block>
Block readBlock(JNIEnv* env, jbyteArray array, const char* what) {
    // The length must match exactly: a longer array would otherwise be cut short unnoticed, and a
    // shorter one would leave a Java exception pending.
    Block block{};
    if (!array || env->GetArrayLength(array) != static_cast<jsize>(block.size()))
        throw CipherError(std::string(what) + " gave the wrong number of bytes");
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(block.size()),
                            reinterpret_cast<jbyte*>(block.data()));
    return block;
}

// JNI's failures (ActivityError) are the cipher's here.
template <typename Step>
auto guarded(Step&& step) {
    try {
        return step();
    } catch (const ActivityError& e) {
        throw CipherError(e.what());
    }
}

// Java's copy of a key is wiped by Java once used; the local array's bytes are all that is left.
void wipeArray(JNIEnv* env, jbyteArray array) {
    const AesKey zeros{};
    if (array && env->GetArrayLength(array) == static_cast<jsize>(zeros.size()))
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(zeros.size()),
                                reinterpret_cast<const jbyte*>(zeros.data()));
}
}  // namespace

JNIEnv* JniCipher::env() const {
    // Fetched on every call and not kept with the ids, because a JNIEnv belongs to one thread
    // while class references and method ids serve all of them.
    JNIEnv* env = source_.requireEnv("the record cipher");
    // Threads arriving together wait for one lookup. If it throws, the flag stays unset and the
    // next call tries again.
    std::call_once(looked_, [&] {
        LocalFrame frame(env, kFrame);
        jobject activity = source_.requireActivity(env, "the record cipher");
        auto cls = loadClass(env, activity, kCipherClass);
        const auto method = [&](const char* name, const char* signature) {
            jmethodID id = env->GetStaticMethodID(cls, name, signature);
            throwIfPending(env, std::string("finding RecordCipher.") + name);
            return id;
        };
        // The signature reads as two byte arrays and two ints in, one byte array out; the argument
        // list in deriveKey must keep that order.
        ids_.deriveKey = method("deriveKey", "([B[BII)[B");
        ids_.encrypt = method("encrypt", "([B[B[B)[B");
        ids_.decrypt = method("decrypt", "([B[B[B)[B");
        ids_.randomBytes = method("randomBytes", "(I)[B");
        // `cls` is a local reference that ends with the frame. The global one keeps the class
        // loaded, and the method ids stay valid only as long as it is.
        ids_.cls = GlobalRef(env, cls);
    });
    return env;
}

// The result is a local reference, so the caller's frame must still be open while it is read. Null
// without an exception is passed on: decrypt reports it as no result, while deriveKey and encrypt
// throw.
jbyteArray JniCipher::call(JNIEnv* env, const char* what, jmethodID method, const jvalue* args) const {
    auto result = static_cast<jbyteArray>(
        env->CallStaticObjectMethodA(static_cast<jclass>(ids_.cls.get()), method, args));
    throwIfPending(env, what);
    return result;
}

AesKey JniCipher::deriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                            int iterations) const {
    return guarded([&] {
        JNIEnv* e = env();
        LocalFrame frame(e, kFrame);
        jvalue args[4];
        // Passed as raw bytes, not as a Java string, so no character conversion can alter the pass
        // phrase.
        args[0].l =
            newBytes(e, {reinterpret_cast<const std::uint8_t*>(passPhrase.data()), passPhrase.size()});
        args[1].l = newBytes(e, salt);
        args[2].i = iterations;
        // The wanted key length comes from the type itself, which keeps it in step with the length
        // readBlock insists on.
        args[3].i = static_cast<jint>(AesKey{}.size());
        jbyteArray key = call(e, "RecordCipher.deriveKey", ids_.deriveKey, args);
        auto out = readBlock<AesKey>(e, key, "RecordCipher.deriveKey");
        // Must follow the copy into `out`, which reads the same array.
        wipeArray(e, key);
        return out;
    });
}

std::optional<std::vector<std::uint8_t>> JniCipher::crypt(const char* what, jmethodID Ids::*method,
                                                          const AesKey& key, const AesBlock& vector,
                                                          std::span<const std::uint8_t> bytes) const {
    JNIEnv* e = env();
    LocalFrame frame(e, kFrame);
    jvalue args[3];
    args[0].l = newBytes(e, key);
    args[1].l = newBytes(e, vector);
    args[2].l = newBytes(e, bytes);
    jbyteArray out = call(e, what, ids_.*method, args);
    if (!out)
        return std::nullopt;
    return readBytes(e, out);
}

std::vector<std::uint8_t> JniCipher::encrypt(const AesKey& key, const AesBlock& vector,
                                             std::span<const std::uint8_t> plain) const {
    return guarded([&] {
        auto text = crypt("RecordCipher.encrypt", &Ids::encrypt, key, vector, plain);
        if (!text)
            throw CipherError("RecordCipher.encrypt gave nothing");
        // `*text` is an lvalue, so without the move the whole result would be copied.
        return std::move(*text);
    });
}

std::optional<std::vector<std::uint8_t>> JniCipher::decrypt(const AesKey& key, const AesBlock& vector,
                                                            std::span<const std::uint8_t> text) const {
    return guarded([&] { return crypt("RecordCipher.decrypt", &Ids::decrypt, key, vector, text); });
}

void JniCipher::randomBytes(std::span<std::uint8_t> out) const {
    guarded([&] {
        JNIEnv* e = env();
        LocalFrame frame(e, kFrame);
        if (out.size() > INT_MAX)
            throw CipherError("too many random bytes");
        jvalue args[1];
        args[0].i = static_cast<jint>(out.size());
        jbyteArray bytes = call(e, "RecordCipher.randomBytes", ids_.randomBytes, args);
        const auto got = bytes ? readBytes(e, bytes) : std::vector<std::uint8_t>{};
        // A null answer counts as empty: with 16 bytes wanted, 0 differs from 16 and this throws
        // before `out` is touched. For an empty `out` a null answer passes.
        if (got.size() != out.size())
            throw CipherError("RecordCipher.randomBytes gave the wrong number of bytes");
        std::copy(got.begin(), got.end(), out.begin());
    });
}

}  // namespace platform::android
