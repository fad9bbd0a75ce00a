package android.os;

import java.io.File;

public final class Environment {
    public static final String DIRECTORY_PICTURES = "Pictures";
    /** Where the shared storage is; a check may set it. */
    public static volatile File storage = new File(System.getProperty("java.io.tmpdir"));

    public static File getExternalStoragePublicDirectory(String type) {
        return new File(storage, type);
    }
}
