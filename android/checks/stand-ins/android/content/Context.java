package android.content;

import java.io.File;

public class Context {
    /** Where getCacheDir points. */
    public static volatile File cacheDir = new File(System.getProperty("java.io.tmpdir"));
    public static final ContentResolver resolver = new ContentResolver();

    public Context getApplicationContext() {
        return this;
    }

    public File getCacheDir() {
        return cacheDir;
    }

    public ContentResolver getContentResolver() {
        return resolver;
    }
}
