package android.view;

import com.morvane.standin.Since;

/** The window's insets; a check makes them with the cut-out it wants (null: none). */
public final class WindowInsets {
    private final DisplayCutout cutout;

    public WindowInsets(DisplayCutout cutout) {
        this.cutout = cutout;
    }

    public DisplayCutout getDisplayCutout() {
        Since.method(28, "getDisplayCutout");
        return cutout;
    }

    public static final class Type {
        public static int systemBars() {
            Since.method(30, "WindowInsets.Type.systemBars");
            return 0x207;
        }
    }
}
