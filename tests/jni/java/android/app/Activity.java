package android.app;

import android.content.Context;

/** Stands in for Android's Activity: runOnUiThread is what the game's JNI code calls on it. */
public abstract class Activity extends Context {
    public abstract void runOnUiThread(Runnable action);
}
