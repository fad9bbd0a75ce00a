package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

public class Activity extends Context {
    private final Window window = new Window();

    protected void onCreate(Bundle savedInstanceState) {}

    public void onWindowFocusChanged(boolean hasFocus) {}

    public void runOnUiThread(Runnable action) {
        action.run();
    }

    public Window getWindow() {
        return window;
    }

    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        return new OnBackInvokedDispatcher();
    }
}
