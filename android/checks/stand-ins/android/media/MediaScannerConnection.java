package android.media;

import android.content.Context;
import java.util.ArrayList;
import java.util.List;

public final class MediaScannerConnection {
    public static final List<String> scanned = new ArrayList<>();

    public interface OnScanCompletedListener {}

    public static void scanFile(Context context, String[] paths, String[] mimeTypes, OnScanCompletedListener callback) {
        synchronized (scanned) {
            for (String p : paths) scanned.add(p);
        }
    }
}
