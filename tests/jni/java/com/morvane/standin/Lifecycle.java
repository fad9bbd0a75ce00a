package com.morvane.standin;

import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import com.morvane.dollhouse.DollHouseActivity;
import java.util.ArrayList;
import java.util.List;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity through its life on a device of one API level: created, its insets (a camera
 * cut-out along the left edge) applied, focused, paused, resumed, focused again, then the back key.
 */
public final class Lifecycle {
    private Lifecycle() {}

    /** For android/checks/run: the life at each API level given; exits 1 when a step fails or back closes. */
    public static void main(String[] levels) {
        boolean ok = true;
        for (String level : levels) {
            String life = run(Integer.parseInt(level));
            System.out.println("API " + level + ": " + life.replace("\n", "; "));
            ok &= life.endsWith("\nrunning");
        }
        if (!ok) System.exit(1);
    }

    /** What the activity did, a line for each step that shows; a failing step ends the text. */
    public static String run(int api) {
        final int was = Build.VERSION.SDK_INT;
        Build.VERSION.SDK_INT = api;
        synchronized (SDLActivity.keys) {
            SDLActivity.keys.clear();
        }
        List<String> out = new ArrayList<>();
        String step = "create";
        try {
            DollHouseActivity activity = new DollHouseActivity();
            activity.performCreate(null);
            step = "insets";
            View layout = SDLActivity.layout();
            layout.dispatchApplyWindowInsets(new WindowInsets(new DisplayCutout(96, 0, 0, 0)));
            out.add("padding " + layout.getPaddingLeft() + " " + layout.getPaddingTop() + " "
                    + layout.getPaddingRight() + " " + layout.getPaddingBottom());
            step = "focus";
            activity.onWindowFocusChanged(true);
            Window window = activity.getWindow();
            out.add("bars hidden 0x" + Integer.toHexString(window.controller().hidden) + " behavior "
                    + window.controller().behavior + " flags 0x"
                    + Integer.toHexString(window.getDecorView().systemUiVisibility));
            step = "pause";
            activity.performPause();
            step = "resume";
            activity.performResume();
            step = "focus again";
            activity.onWindowFocusChanged(false);
            activity.onWindowFocusChanged(true);
            step = "back";
            activity.pressBack();
            synchronized (SDLActivity.keys) {
                out.add("keys " + String.join(", ", SDLActivity.keys));
            }
            out.add(activity.isFinishing() ? "finished" : "running");
        } catch (Throwable t) {
            out.add(step + " failed: " + t);
        } finally {
            Build.VERSION.SDK_INT = was;
        }
        return String.join("\n", out);
    }
}
