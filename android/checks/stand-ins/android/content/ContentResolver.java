package android.content;

import android.net.Uri;
import java.io.ByteArrayOutputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * Records each call; `failing` names the call that throws as the media provider would, and every call
 * waits for `gate`, as a busy provider keeps its caller.
 */
public class ContentResolver {
    public volatile CountDownLatch gate = new CountDownLatch(0);
    public final List<String> calls = new ArrayList<>();
    public final ByteArrayOutputStream written = new ByteArrayOutputStream();
    public volatile String failing = "";

    private void call(String what) {
        try {
            gate.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        synchronized (calls) {
            calls.add(what);
        }
        if (what.startsWith(failing + "(") && !failing.isEmpty()) throw new IllegalStateException(failing + " failed");
    }

    public final Uri insert(Uri uri, ContentValues values) {
        call("insert(" + values + ")");
        return new Uri("content://media/external_primary/images/media/1");
    }

    public final OutputStream openOutputStream(Uri uri) {
        call("openOutputStream(" + uri + ")");
        return written;
    }

    public final int update(Uri uri, ContentValues values, String where, String[] selectionArgs) {
        call("update(" + values + ")");
        return 1;
    }

    public final int delete(Uri uri, String where, String[] selectionArgs) {
        call("delete(" + uri + ")");
        return 1;
    }
}
