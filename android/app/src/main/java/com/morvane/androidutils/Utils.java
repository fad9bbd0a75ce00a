package com.morvane.androidutils;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.concurrent.Executor;
import java.util.concurrent.Executors;

/**
 * The gallery folder and its refresh, as the game asks for them: CreateInstance, setContext, then
 * returnGalleryFolder or RefreshGallery. Saved pictures end up in the public Pictures/Doll House album,
 * where players look for them, with no storage permission.
 *
 * <p>From Android 11 on the album itself is the gallery folder: the game moves its picture straight into
 * it (an app may write its own pictures there by path), so the game says "saved" only once the picture is
 * in the gallery, and RefreshGallery has it indexed. On Android 10 apps write the public folders only
 * through MediaStore: the game moves its picture into a private staging folder, and RefreshGallery copies
 * it into the album and removes the staged file. Either way the work runs on a thread of its own, not on
 * the user-interface thread the game posts to, and a failure is logged, never thrown into the app.
 */
public final class Utils {
    private static final String TAG = "DollHouse";
    private static final String ALBUM = "Doll House";
    /** One picture after the other, in the order the game saved them. */
    private static final Executor worker = Executors.newSingleThreadExecutor();

    private Context context;

    public static Utils CreateInstance() {
        return new Utils();
    }

    public void setContext(Context context) {
        // The application's context: the instance may outlive the activity it was given.
        this.context = context.getApplicationContext();
    }

    /** The folder the game moves a saved picture into, made if missing; its absolute path, no "/" at the end. */
    public String returnGalleryFolder() {
        File folder = directAlbum() ? new File(Environment.getExternalStoragePublicDirectory(
                Environment.DIRECTORY_PICTURES), ALBUM) : new File(context.getCacheDir(), "gallery");
        if (!folder.isDirectory() && !folder.mkdirs()) Log.w(TAG, "Cannot make " + folder);
        return folder.getAbsolutePath();
    }

    /** Makes the picture at path visible in the gallery. Returns at once; the work runs on its own thread. */
    public void RefreshGallery(String path) {
        if (path == null || path.isEmpty()) return;
        final File picture = new File(path);
        final Context appContext = context;
        worker.execute(() -> {
            try {
                if (!picture.isFile()) return;
                if (directAlbum()) index(appContext, picture);
                else publish(appContext.getContentResolver(), picture);
            } catch (RuntimeException e) {
                // The media provider's failures come as unchecked exceptions (security, state, argument).
                Log.w(TAG, "Cannot put " + picture.getName() + " into the gallery", e);
            }
        });
    }

    private static boolean directAlbum() {
        return Build.VERSION.SDK_INT >= 30;
    }

    private static void index(Context context, File picture) {
        MediaScannerConnection.scanFile(context, new String[] {picture.getAbsolutePath()},
                new String[] {"image/png"}, null);
    }

    /** Android 10: copies the staged picture into the album through MediaStore, then removes it. */
    private static void publish(ContentResolver resolver, File picture) {
        ContentValues values = new ContentValues();
        values.put(MediaStore.Images.Media.DISPLAY_NAME, picture.getName());
        values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        values.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + ALBUM);
        // Hidden from other apps until the bytes are all there.
        values.put(MediaStore.Images.Media.IS_PENDING, 1);
        Uri item = resolver.insert(MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY), values);
        if (item == null) {
            Log.w(TAG, "The gallery did not take " + picture.getName());
            return;
        }
        try {
            try (InputStream in = new FileInputStream(picture); OutputStream out = resolver.openOutputStream(item)) {
                if (out == null) throw new IOException("no stream for " + item);
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            }
            values.clear();
            values.put(MediaStore.Images.Media.IS_PENDING, 0);
            if (resolver.update(item, values, null, null) != 1) throw new IOException("cannot show " + item);
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "Cannot copy " + picture.getName() + " into the gallery", e);
            resolver.delete(item, null, null);
            return;
        }
        if (!picture.delete()) Log.w(TAG, "Cannot remove the staged " + picture);
    }
}
