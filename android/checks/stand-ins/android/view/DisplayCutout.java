package android.view;

import com.morvane.standin.Since;

/** A cut-out given by its safe insets (a stand-in's own constructor). */
public final class DisplayCutout {
    private final int left, top, right, bottom;

    public DisplayCutout(int left, int top, int right, int bottom) {
        Since.type(28, "DisplayCutout");
        this.left = left;
        this.top = top;
        this.right = right;
        this.bottom = bottom;
    }

    public int getSafeInsetLeft() {
        return left;
    }

    public int getSafeInsetTop() {
        return top;
    }

    public int getSafeInsetRight() {
        return right;
    }

    public int getSafeInsetBottom() {
        return bottom;
    }
}
