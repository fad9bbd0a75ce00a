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

/**
 * The gallery folder and its refresh, as the game asks for them: CreateInstance, setContext, then
 * returnGalleryFolder or RefreshGallery. Saved pictures end up in the public Pictures/Doll House album,
 * where players look for them.
 *
 * <p>Apps write the public folders only through MediaStore, which needs no permission: the game moves its
 * picture into a private staging folder, and RefreshGallery copies it into the album through MediaStore
 * and removes the staged file.
 */
public final class Utils {
    private static final String TAG = "DollHouse";
    private static final String ALBUM = "Doll House";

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
        File folder = new File(context.getCacheDir(), "gallery");
        if (!folder.isDirectory() && !folder.mkdirs()) Log.w(TAG, "Cannot make " + folder);
        return folder.getAbsolutePath();
    }

    /** Makes the picture at path visible in the gallery. Runs on the user-interface thread. */
    public void RefreshGallery(String path) {
        if (path == null || path.isEmpty()) return;
        File picture = new File(path);
        if (picture.isFile()) publish(picture);
    }

    private void publish(File picture) {
        ContentResolver resolver = context.getContentResolver();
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
        try (InputStream in = new FileInputStream(picture); OutputStream out = resolver.openOutputStream(item)) {
            if (out == null) throw new IOException("no stream for " + item);
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        } catch (IOException e) {
            Log.w(TAG, "Cannot copy " + picture.getName() + " into the gallery", e);
            resolver.delete(item, null, null);
            return;
        }
        values.clear();
        values.put(MediaStore.Images.Media.IS_PENDING, 0);
        resolver.update(item, values, null, null);
        if (!picture.delete()) Log.w(TAG, "Cannot remove the staged " + picture);
    }
}
