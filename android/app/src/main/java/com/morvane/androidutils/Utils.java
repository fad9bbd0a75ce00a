package com.morvane.androidutils;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.net.Uri;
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
 * <p>Apps may put only whole pictures into the public folders, and only through MediaStore: the game
 * moves its finished picture into a folder of the app's own storage (returnGalleryFolder), and
 * RefreshGallery hands it to MediaStore as a pending entry, hidden from the gallery until its bytes are
 * all there, then removes it. The work runs on a thread of its own, not on the user-interface thread the
 * game posts to; how it ended goes to the listener, and a failure leaves no entry behind.
 */
public final class Utils {
    private static final String TAG = "DollHouse";
    private static final String ALBUM = "Doll House";
    /** One picture after the other, in the order the game saved them. */
    private static final Executor worker = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "gallery");
        thread.setDaemon(true);
        return thread;
    });

    /** How a picture's way into the gallery ended. */
    public interface Published {
        /** `error` is null once the picture is in the gallery, else why it is not. */
        void published(String path, String error);
    }

    private Context context;

    public static Utils CreateInstance() {
        return new Utils();
    }

    public void setContext(Context context) {
        // The application's context: the instance may outlive the activity it was given.
        this.context = context.getApplicationContext();
    }

    /** The app's own folder the game moves a picture to be saved into, made if missing; no "/" at the end. */
    public String returnGalleryFolder() {
        File folder = new File(context.getCacheDir(), "gallery");
        if (!folder.isDirectory() && !folder.mkdirs()) Log.w(TAG, "Cannot make " + folder);
        return folder.getAbsolutePath();
    }

    /**
     * Puts the picture at path, in the folder returnGalleryFolder gave, into the album under its name and
     * removes it there; a name the album has already gets a free one. Returns at once; `done` hears how it
     * ended, on the worker thread. An empty path is nothing to do.
     */
    public void RefreshGallery(String path, Published done) {
        if (path == null || path.isEmpty()) return;
        final File picture = new File(path);
        final ContentResolver resolver = context.getContentResolver();
        worker.execute(() -> {
            String error = publish(resolver, picture);
            if (error == null && !picture.delete()) Log.w(TAG, "Cannot remove the saved " + picture);
            if (done != null) done.published(path, error);
        });
    }

    /** Null once the picture is in the album, else why not, with no entry left for it. */
    private static String publish(ContentResolver resolver, File picture) {
        if (!picture.isFile()) return "no picture at " + picture;
        ContentValues values = new ContentValues();
        values.put(MediaStore.Images.Media.DISPLAY_NAME, picture.getName());
        values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        values.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + ALBUM);
        // Hidden from the gallery until the bytes are all there.
        values.put(MediaStore.Images.Media.IS_PENDING, 1);
        Uri item = null;
        try {
            item = resolver.insert(MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY), values);
            if (item == null) throw new IOException("the gallery did not take it");
            try (InputStream in = new FileInputStream(picture); OutputStream out = resolver.openOutputStream(item)) {
                if (out == null) throw new IOException("no stream for " + item);
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            }
            values.clear();
            values.put(MediaStore.Images.Media.IS_PENDING, 0);
            if (resolver.update(item, values, null, null) != 1) throw new IOException("cannot show " + item);
            return null;
        } catch (IOException | RuntimeException e) {
            // The media provider's failures come as unchecked exceptions (security, state, argument) too.
            Log.w(TAG, "Cannot put " + picture.getName() + " into the gallery", e);
            if (item != null) remove(resolver, item);
            return "cannot put " + picture.getName() + " into the gallery: " + e.getMessage();
        }
    }

    private static void remove(ContentResolver resolver, Uri item) {
        try {
            resolver.delete(item, null, null);
        } catch (RuntimeException e) {
            Log.w(TAG, "Cannot remove the half-made " + item, e);
        }
    }
}
