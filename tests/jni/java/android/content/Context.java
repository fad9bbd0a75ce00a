package android.content;

/** Stands in for Android's Context, so the game's JNI code finds the signatures it uses on the device. */
public abstract class Context {}
