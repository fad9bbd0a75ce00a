package com.morvane.dollhouse;

import java.nio.charset.StandardCharsets;
import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.Arrays;
import javax.crypto.BadPaddingException;
import javax.crypto.Cipher;
import javax.crypto.IllegalBlockSizeException;
import javax.crypto.SecretKeyFactory;
import javax.crypto.spec.IvParameterSpec;
import javax.crypto.spec.PBEKeySpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * The preference record's cipher on Android: the platform's own, which the system keeps up to date, called
 * by the native side (platform/android/jni_cipher.cpp) from the game's thread. PBKDF2 with HMAC-SHA1 and
 * AES-256 in CBC mode with PKCS#7 padding (Java's "PKCS5Padding" for 16-byte blocks), the same bytes as
 * the desktop's OpenSSL. Keys handed in are wiped once used.
 */
public final class RecordCipher {
    private static final String TRANSFORMATION = "AES/CBC/PKCS5Padding";
    private static final SecureRandom random = new SecureRandom();

    private RecordCipher() {}

    /** The key of the UTF-8 pass phrase and the salt after the given rounds. */
    public static byte[] deriveKey(byte[] passPhrase, byte[] salt, int iterations, int bytes)
            throws GeneralSecurityException {
        // The factory takes characters and encodes them as UTF-8 again: the bytes the native side gave.
        char[] chars = new String(passPhrase, StandardCharsets.UTF_8).toCharArray();
        PBEKeySpec spec = new PBEKeySpec(chars, salt, iterations, bytes * 8);
        try {
            return SecretKeyFactory.getInstance("PBKDF2WithHmacSHA1").generateSecret(spec).getEncoded();
        } finally {
            spec.clearPassword();
            Arrays.fill(chars, '\0');
            Arrays.fill(passPhrase, (byte) 0);
        }
    }

    public static byte[] encrypt(byte[] key, byte[] vector, byte[] plain) throws GeneralSecurityException {
        try {
            return cipher(Cipher.ENCRYPT_MODE, key, vector).doFinal(plain);
        } finally {
            Arrays.fill(key, (byte) 0);
        }
    }

    /**
     * The plain bytes, or null when the text is not whole blocks or its padding does not check out. An
     * empty text is refused too: padding always leaves at least one block, and javax.crypto would give an
     * empty plain text where the desktop's OpenSSL refuses.
     */
    public static byte[] decrypt(byte[] key, byte[] vector, byte[] text) throws GeneralSecurityException {
        try {
            if (text.length == 0) return null;
            return cipher(Cipher.DECRYPT_MODE, key, vector).doFinal(text);
        } catch (BadPaddingException | IllegalBlockSizeException e) {
            return null;
        } finally {
            Arrays.fill(key, (byte) 0);
        }
    }

    public static byte[] randomBytes(int count) {
        byte[] out = new byte[count];
        random.nextBytes(out);
        return out;
    }

    private static Cipher cipher(int mode, byte[] key, byte[] vector) throws GeneralSecurityException {
        Cipher cipher = Cipher.getInstance(TRANSFORMATION);
        cipher.init(mode, new SecretKeySpec(key, "AES"), new IvParameterSpec(vector));
        return cipher;
    }
}
