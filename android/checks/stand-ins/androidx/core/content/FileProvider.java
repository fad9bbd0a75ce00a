package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import java.io.IOException;

/**
 * The FileProvider with the game's paths (res/xml/shared_pictures.xml): files below the files folder's
 * CAPTURE, named "captures"; any other file is refused as the real one refuses it.
 */
public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        try {
            String root = new File(context.getFilesDir(), "CAPTURE").getCanonicalPath() + File.separator;
            String path = file.getCanonicalPath();
            if (!path.startsWith(root))
                throw new IllegalArgumentException("Failed to find configured root that contains " + path);
            return new Uri("content://" + authority + "/captures/" + path.substring(root.length()));
        } catch (IOException e) {
            throw new IllegalArgumentException("Failed to resolve canonical path for " + file);
        }
    }
}
