package android.content;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

public class Context {
    /** Where getCacheDir and getFilesDir point. */
    public static volatile File cacheDir = new File(System.getProperty("java.io.tmpdir"));
    public static volatile File filesDir = new File(System.getProperty("java.io.tmpdir"));
    public static final ContentResolver resolver = new ContentResolver();
    /** The intents startActivity was given, in order. */
    public static final List<Intent> started = new ArrayList<>();
    /** No app takes any intent: startActivity throws. */
    public static volatile boolean noApp = false;

    public Context getApplicationContext() {
        return this;
    }

    public String getPackageName() {
        return "com.morvane.dollhouse";
    }

    public File getCacheDir() {
        return cacheDir;
    }

    public File getFilesDir() {
        return filesDir;
    }

    public ContentResolver getContentResolver() {
        return resolver;
    }

    public void startActivity(Intent intent) {
        if (noApp) throw new ActivityNotFoundException("No Activity found to handle " + intent);
        synchronized (started) {
            started.add(intent);
        }
    }
}
