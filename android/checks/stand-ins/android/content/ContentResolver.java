package android.content;

import android.net.Uri;
import android.provider.MediaStore;
import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;

/**
 * Behaves as the media provider does for an app's own pictures: insert makes an entry (under a free name
 * when the folder has one already, "name (1).png"), refusing what is not a picture in Pictures/; a
 * pending entry is hidden from the gallery until update sets is_pending 0; openOutputStream writes its
 * bytes; delete removes it. Each call is recorded. `failing` names a call that fails as the provider's do
 * ("write" fails in the middle of the bytes); the call named in `holdAt` waits for `gate`, as a busy
 * provider keeps its caller.
 */
public class ContentResolver {
    public volatile String failing = "";
    public volatile String holdAt = "";
    public volatile CountDownLatch gate = new CountDownLatch(0);
    public final List<String> calls = new ArrayList<>();

    private static final class Entry {
        String folder, name;
        boolean pending;
        final ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    }

    private final Map<String, Entry> entries = new LinkedHashMap<>();
    private int next = 1;

    private void call(String name, String what) {
        if (name.equals(holdAt)) {
            try {
                gate.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        synchronized (calls) {
            calls.add(name + "(" + what + ")");
        }
        if (name.equals(failing)) throw new IllegalStateException(name + " failed");
    }

    public final Uri insert(Uri uri, ContentValues values) {
        call("insert", values.toString());
        String name = values.getAsString(MediaStore.Images.Media.DISPLAY_NAME);
        String mime = values.getAsString(MediaStore.Images.Media.MIME_TYPE);
        String folder = values.getAsString(MediaStore.Images.Media.RELATIVE_PATH);
        if (mime == null || !mime.startsWith("image/") || name == null || !name.matches(".+\\.(png|jpg)"))
            throw new IllegalArgumentException("MIME type " + mime + " cannot be inserted into " + uri);
        if (folder == null || !folder.startsWith("Pictures/"))
            throw new IllegalArgumentException("Primary directory of " + folder + " not allowed for " + uri);
        synchronized (entries) {
            Entry entry = new Entry();
            entry.folder = folder;
            entry.name = name;
            for (int n = 1; taken(folder, entry.name); ++n)
                entry.name = name.replaceFirst("\\.(\\w+)$", " (" + n + ").$1");
            Integer pending = values.getAsInteger(MediaStore.Images.Media.IS_PENDING);
            entry.pending = pending != null && pending == 1;
            Uri item = new Uri(uri + "/" + next++);
            entries.put(item.toString(), entry);
            return item;
        }
    }

    public final OutputStream openOutputStream(Uri uri) throws FileNotFoundException {
        call("openOutputStream", uri.toString());
        final Entry entry = entry(uri);
        if (entry == null) throw new FileNotFoundException("No item at " + uri);
        return new OutputStream() {
            @Override
            public void write(int b) throws IOException {
                write(new byte[] {(byte) b}, 0, 1);
            }

            @Override
            public void write(byte[] b, int off, int len) throws IOException {
                if (failing.equals("write")) throw new IOException("No space left on device");
                synchronized (entries) {
                    entry.bytes.write(b, off, len);
                }
            }
        };
    }

    public final int update(Uri uri, ContentValues values, String where, String[] selectionArgs) {
        call("update", values.toString());
        Entry entry = entry(uri);
        if (entry == null) return 0;
        Integer pending = values.getAsInteger(MediaStore.Images.Media.IS_PENDING);
        if (pending != null) entry.pending = pending == 1;
        return 1;
    }

    public final int delete(Uri uri, String where, String[] selectionArgs) {
        call("delete", uri.toString());
        synchronized (entries) {
            return entries.remove(uri.toString()) == null ? 0 : 1;
        }
    }

    /** What the gallery shows, "folder/name=bytes" a line: the entries no longer pending. */
    public String shown() {
        StringBuilder out = new StringBuilder();
        synchronized (entries) {
            for (Entry e : entries.values())
                if (!e.pending) out.append(out.length() == 0 ? "" : "\n").append(e.folder).append('/')
                        .append(e.name).append('=').append(e.bytes.toString());
        }
        return out.toString();
    }

    /** All entries, pending ones too. */
    public int entries() {
        synchronized (entries) {
            return entries.size();
        }
    }

    /** Forgets every entry and call, and fails and holds nothing. */
    public void reset() {
        synchronized (entries) {
            entries.clear();
        }
        synchronized (calls) {
            calls.clear();
        }
        failing = "";
        holdAt = "";
        gate = new CountDownLatch(0);
    }

    private Entry entry(Uri uri) {
        synchronized (entries) {
            return entries.get(uri.toString());
        }
    }

    private boolean taken(String folder, String name) {
        for (Entry e : entries.values())
            if (e.folder.equals(folder) && e.name.equals(name)) return true;
        return false;
    }
}
