package com.morvane.standin;

import android.content.Context;
import android.content.Intent;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/** The device around the game's activity: its files folder, and the intents the activity started. */
public final class Device {
    private Device() {}

    public static void setFilesDir(String path) {
        Context.filesDir = new File(path);
    }

    /** Whether any app takes an intent. */
    public static void setAppsInstalled(boolean installed) {
        Context.noApp = !installed;
    }

    /** The intents started since the last look, one a line. */
    public static String takeIntents() {
        synchronized (Context.started) {
            List<String> out = new ArrayList<>();
            for (Intent i : Context.started) out.add(i.toString());
            Context.started.clear();
            return String.join("\n", out);
        }
    }
}
