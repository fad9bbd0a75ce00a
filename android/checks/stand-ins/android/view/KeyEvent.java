package android.view;

public final class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}
