package com.morvane.dollhouse;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, loading SDL and the game's library "main" (which SDL runs on its own
 * thread). The native service plug-in's methods that the game calls by name live on the plug-in's
 * side of this class.
 */
public class DollHouseActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
