package com.morvane.dollhouse;

import android.Manifest;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, loading SDL and the game's library "main" (which SDL runs on its own
 * thread). The native service plug-in's methods that the game calls by name live on the plug-in's
 * side of this class.
 */
public class DollHouseActivity extends SDLActivity {
    private static final int STORAGE_REQUEST = 1;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // Before Android 10 a saved picture goes straight into the public Pictures folder.
        if (Build.VERSION.SDK_INT >= 23 && Build.VERSION.SDK_INT < 29
                && checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                        != PackageManager.PERMISSION_GRANTED) {
            requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, STORAGE_REQUEST);
        }
    }
}
