package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.ViewGroup;
import java.util.ArrayList;
import java.util.List;

/** Stands in for SDL's activity: what the game's activity overrides and calls. */
public class SDLActivity extends Activity {
    /** The layout holding SDL's surface, SDL's content view. */
    protected static ViewGroup mLayout;
    /** The keys handed to the game ("down 4", "up 4"), in order. */
    public static final List<String> keys = new ArrayList<>();

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        mLayout = new ViewGroup();
    }

    /** The layout (stand-in only, for a check to read). */
    public static ViewGroup layout() {
        return mLayout;
    }

    /** With the back key trapped by the game (SDL_HINT_ANDROID_TRAP_BACK_BUTTON), SDL hands it over. */
    @Override
    public boolean dispatchKeyEvent(KeyEvent event) {
        if (event.getKeyCode() != KeyEvent.KEYCODE_BACK) return super.dispatchKeyEvent(event);
        if (event.getAction() == KeyEvent.ACTION_DOWN) {
            onNativeKeyDown(event.getKeyCode());
        } else {
            onNativeKeyUp(event.getKeyCode());
        }
        return true;
    }

    public static void onNativeKeyDown(int keycode) {
        synchronized (keys) {
            keys.add("down " + keycode);
        }
    }

    public static void onNativeKeyUp(int keycode) {
        synchronized (keys) {
            keys.add("up " + keycode);
        }
    }
}
