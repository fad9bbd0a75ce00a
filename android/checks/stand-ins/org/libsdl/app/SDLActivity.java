package org.libsdl.app;

import android.app.Activity;

/** Stands in for SDL's activity: what the game's activity overrides and calls. */
public class SDLActivity extends Activity {
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    public static void onNativeKeyDown(int keycode) {}

    public static void onNativeKeyUp(int keycode) {}
}
