package android.view;

/** A view: its padding, its insets listener, and the system UI flags last set on it. */
public class View {
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;
    public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x400;
    public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x200;
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;

    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }

    private int left, top, right, bottom;
    private OnApplyWindowInsetsListener insetsListener;
    /** What setSystemUiVisibility was given last. */
    public int systemUiVisibility;

    public void setSystemUiVisibility(int visibility) {
        systemUiVisibility = visibility;
    }

    public void setPadding(int left, int top, int right, int bottom) {
        this.left = left;
        this.top = top;
        this.right = right;
        this.bottom = bottom;
    }

    public int getPaddingLeft() {
        return left;
    }

    public int getPaddingTop() {
        return top;
    }

    public int getPaddingRight() {
        return right;
    }

    public int getPaddingBottom() {
        return bottom;
    }

    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {
        insetsListener = listener;
    }

    public WindowInsets dispatchApplyWindowInsets(WindowInsets insets) {
        return insetsListener != null ? insetsListener.onApplyWindowInsets(this, insets) : insets;
    }
}
