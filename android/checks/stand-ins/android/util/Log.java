package android.util;

import java.util.ArrayList;
import java.util.List;

public final class Log {
    public static final List<String> lines = new ArrayList<>();

    public static int w(String tag, String message) {
        synchronized (lines) {
            lines.add(tag + ": " + message);
        }
        return 0;
    }

    public static int w(String tag, String message, Throwable thrown) {
        return w(tag, message + ": " + thrown.getMessage());
    }
}
