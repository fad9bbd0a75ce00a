package android.app;

import android.content.Context;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.Window;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import com.morvane.standin.Since;

/**
 * An activity, with the system's side of its life as calls a check makes (performCreate, performPause,
 * performResume, pressBack): those are the stand-in's own.
 */
public class Activity extends Context {
    private final Window window = new Window();
    private OnBackInvokedDispatcher dispatcher;
    private volatile boolean finishing;

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onPause() {}

    protected void onResume() {}

    public void onWindowFocusChanged(boolean hasFocus) {}

    public void onBackPressed() {
        finish();
    }

    /** The back key's release is the back press, as the platform's default handling makes it. */
    public boolean dispatchKeyEvent(KeyEvent event) {
        if (event.getKeyCode() == KeyEvent.KEYCODE_BACK && event.getAction() == KeyEvent.ACTION_UP) onBackPressed();
        return true;
    }

    public void finish() {
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }

    public void runOnUiThread(Runnable action) {
        action.run();
    }

    public Window getWindow() {
        return window;
    }

    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        Since.method(33, "getOnBackInvokedDispatcher");
        if (dispatcher == null) dispatcher = new OnBackInvokedDispatcher();
        return dispatcher;
    }

    public final void performCreate(Bundle savedInstanceState) {
        onCreate(savedInstanceState);
    }

    public final void performPause() {
        onPause();
    }

    public final void performResume() {
        onResume();
    }

    /**
     * The back key or gesture as the system hands it over: from API 33, to an app that opted in (the
     * game's manifest does), to the callback registered last, or with none the activity finishes; before,
     * as the key's two events.
     */
    public final void pressBack() {
        if (Build.VERSION.SDK_INT >= 33) {
            OnBackInvokedCallback top = dispatcher == null ? null : dispatcher.top();
            if (top != null) {
                top.onBackInvoked();
            } else {
                finish();
            }
        } else {
            dispatchKeyEvent(new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK));
            dispatchKeyEvent(new KeyEvent(KeyEvent.ACTION_UP, KeyEvent.KEYCODE_BACK));
        }
    }
}
