import android.content.ContentResolver;
import android.content.Context;
import android.os.Build;
import android.util.Log;
import com.morvane.androidutils.Utils;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.function.BooleanSupplier;

/**
 * The real Utils.java on the stand-in Android classes (android/checks/run), at the lowest API level the
 * game runs on and at later ones: a saved picture enters the gallery through MediaStore as a pending
 * entry, hidden until whole, off the calling thread; a failure says why and leaves no entry behind.
 * Exits 1 on the first case that does not hold.
 */
public final class UtilsCheck {
    private static int failures = 0;
    private static final ContentResolver provider = Context.resolver;
    /** What the listener heard: "path -> error" (null once in the gallery). */
    private static final List<String> heard = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        File root = Files.createTempDirectory("utils-check").toFile();
        Context.cacheDir = new File(root, "cache");
        Context context = new Context();
        for (int level : new int[] {29, 30, 36}) {
            Build.VERSION.SDK_INT = level;
            check(context, "API " + level + ": ");
        }
        System.out.println(failures == 0 ? "UtilsCheck: ok" : "UtilsCheck: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void check(Context context, String at) throws Exception {
        provider.reset();
        heard.clear();
        File staged = save(context, "room_20240303_020509.png");
        expect(at + "the game's folder is the app's own",
                staged.getParentFile().equals(new File(Context.cacheDir, "gallery")));

        // Held before the entry is shown: the refresh has returned, the entry is hidden meanwhile.
        provider.holdAt = "update";
        provider.gate = new CountDownLatch(1);
        Thread ui = new Thread(() -> refresh(context, staged.getPath()), "ui");
        ui.start();
        ui.join(2000);
        expect(at + "the refresh returns at once", !ui.isAlive());
        expect(at + "the bytes go in", waitFor(() -> called("openOutputStream")));
        expect(at + "a pending entry is hidden", provider.entries() == 1 && provider.shown().isEmpty());
        provider.gate.countDown();
        expect(at + "the listener hears it is in", waitFor(() -> heard(staged.getPath() + " -> null")));
        expect(at + "whole in the album", provider.shown().equals("Pictures/Doll House/room_20240303_020509.png=PNG"));
        expect(at + "the game's copy removed", !staged.exists());
        synchronized (provider.calls) {
            expect(at + "pending, bytes, then shown: " + provider.calls, provider.calls.size() == 3
                    && provider.calls.get(0).equals("insert({_display_name=room_20240303_020509.png, "
                            + "is_pending=1, mime_type=image/png, relative_path=Pictures/Doll House})")
                    && provider.calls.get(2).equals("update({is_pending=0})"));
        }

        // The same name again: the album gives it a free one, the first stays.
        File again = save(context, "room_20240303_020509.png");
        heard.clear();
        refresh(context, again.getPath());
        expect(at + "a second picture of that name is in too", waitFor(() -> heard(again.getPath() + " -> null")));
        expect(at + "under a free name", provider.shown().endsWith("\nPictures/Doll House/room_20240303_020509 (1).png=PNG"));

        for (String failing : new String[] {"insert", "openOutputStream", "write", "update"}) {
            provider.reset();
            heard.clear();
            provider.failing = failing;
            File kept = save(context, "doll_house_20240303_020509.png");
            refresh(context, kept.getPath());
            expect(at + failing + " failing is said", waitFor(() -> heard(kept.getPath()
                    + " -> cannot put doll_house_20240303_020509.png into the gallery: ")));
            expect(at + failing + " failing is logged", logged("Cannot put doll_house_20240303_020509.png"));
            expect(at + failing + " failing leaves no entry", provider.entries() == 0);
            expect(at + failing + " failing keeps the game's copy", kept.isFile());
            kept.delete();
            Log.lines.clear();
        }

        // Only pictures enter the album.
        provider.reset();
        heard.clear();
        File notes = save(context, "notes.txt");
        refresh(context, notes.getPath());
        expect(at + "a file that is not a picture is refused", waitFor(() -> heard(notes.getPath() + " -> cannot put")));
        expect(at + "and not entered", provider.entries() == 0);
        notes.delete();

        File missing = new File(Context.cacheDir, "gallery/room_missing.png");
        refresh(context, missing.getPath());
        expect(at + "a missing picture is said", waitFor(() -> heard(missing.getPath() + " -> no picture at")));
        heard.clear();
        refresh(context, "");
        refresh(context, null);
        Thread.sleep(50);
        expect(at + "no path is nothing to do", heard.isEmpty() && provider.calls.size() == 1);
        Log.lines.clear();
    }

    /** What the game does: the folder from a fresh instance, then the picture moved into it. */
    private static File save(Context context, String name) throws IOException {
        Utils utils = Utils.CreateInstance();
        utils.setContext(context);
        File picture = new File(utils.returnGalleryFolder(), name);
        Files.write(picture.toPath(), "PNG".getBytes());
        return picture;
    }

    /** What the game's posted task does on the user-interface thread. */
    private static void refresh(Context context, String path) {
        Utils utils = Utils.CreateInstance();
        utils.setContext(context);
        utils.RefreshGallery(path, (picture, error) -> {
            synchronized (heard) {
                heard.add(picture + " -> " + error);
            }
        });
    }

    private static boolean heard(String start) {
        synchronized (heard) {
            return heard.stream().anyMatch(line -> line.startsWith(start));
        }
    }

    private static boolean called(String call) {
        synchronized (provider.calls) {
            return provider.calls.stream().anyMatch(line -> line.startsWith(call + "("));
        }
    }

    private static boolean logged(String text) {
        synchronized (Log.lines) {
            return Log.lines.stream().anyMatch(line -> line.contains(text));
        }
    }

    private static boolean waitFor(BooleanSupplier done) throws InterruptedException {
        for (int i = 0; i < 1000 && !done.getAsBoolean(); ++i) Thread.sleep(10);
        return done.getAsBoolean();
    }

    private static void expect(String what, boolean holds) {
        if (!holds) {
            System.out.println("UtilsCheck: FAILED: " + what);
            ++failures;
        }
    }
}
