package android.window;

import com.morvane.standin.Since;
import java.util.ArrayList;
import java.util.List;

public class OnBackInvokedDispatcher {
    public static final int PRIORITY_DEFAULT = 0;

    private final List<OnBackInvokedCallback> callbacks = new ArrayList<>();

    public OnBackInvokedDispatcher() {
        Since.type(33, "OnBackInvokedDispatcher");
    }

    public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {
        callbacks.add(callback);
    }

    /** The callback the system's back goes to, the last registered; null when none (stand-in only). */
    public OnBackInvokedCallback top() {
        return callbacks.isEmpty() ? null : callbacks.get(callbacks.size() - 1);
    }
}
