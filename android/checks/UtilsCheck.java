import android.content.Context;
import android.media.MediaScannerConnection;
import android.os.Build;
import android.os.Environment;
import android.util.Log;
import com.morvane.androidutils.Utils;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.function.BooleanSupplier;

/**
 * The real Utils.java on the stand-in Android classes (android/checks/run): the picture reaches the
 * gallery off the calling thread, the media provider's failures are caught and logged, and a failed copy
 * leaves no half-made gallery entry behind. Exits 1 on the first case that does not hold.
 */
public final class UtilsCheck {
    private static int failures = 0;

    public static void main(String[] args) throws Exception {
        File root = Files.createTempDirectory("utils-check").toFile();
        Context.cacheDir = new File(root, "cache");
        Environment.storage = new File(root, "storage");
        Context context = new Context();

        // Android 10: staged privately, copied in through MediaStore, then removed.
        Build.VERSION.SDK_INT = 29;
        File staged = save(context, "room_20240303_020509.png");
        expect("the staging folder", staged.getParentFile().equals(new File(Context.cacheDir, "gallery")));
        Context.resolver.gate = new java.util.concurrent.CountDownLatch(1);
        Thread ui = new Thread(() -> refresh(context, staged.getPath()), "ui");
        ui.start();
        ui.join(2000);
        expect("the refresh returns at once, the copy waiting on its own thread", !ui.isAlive());
        Context.resolver.gate.countDown();
        expect("the staged picture is removed once copied", waitFor(() -> !staged.exists()));
        expect("insert, copy, then shown", Context.resolver.calls.size() == 3
                && Context.resolver.calls.get(0).contains("is_pending=1")
                && Context.resolver.calls.get(0).contains("relative_path=Pictures/Doll House")
                && Context.resolver.calls.get(2).equals("update({is_pending=0})"));
        expect("the bytes copied", Arrays.equals(Context.resolver.written.toByteArray(), bytes()));

        for (String failing : new String[] {"insert", "openOutputStream", "update"}) {
            Context.resolver.calls.clear();
            Context.resolver.failing = failing;
            File kept = save(context, "doll_house_20240303_020509.png");
            refresh(context, kept.getPath());
            expect(failing + " failing is logged", waitFor(() -> logged("Cannot")));
            expect(failing + " failing keeps the staged picture", kept.isFile());
            String delete = "delete(content://media/external_primary/images/media/1)";
            if (failing.equals("insert")) expect("no entry to remove", !Context.resolver.calls.contains(delete));
            else expect(failing + " failing removes the entry it made", waitFor(() -> Context.resolver.calls.contains(delete)));
            kept.delete();
            Log.lines.clear();
        }
        Context.resolver.failing = "";

        // Android 11 and later: the game moves the picture into the album itself; it is only indexed.
        Build.VERSION.SDK_INT = 30;
        Context.resolver.calls.clear();
        File direct = save(context, "room_20240303_020510.png");
        expect("the album is the gallery folder",
                direct.getParentFile().equals(new File(Environment.storage, "Pictures/Doll House")));
        refresh(context, direct.getPath());
        expect("the picture is indexed", waitFor(() -> scanned(direct.getAbsolutePath())));
        expect("and left where it is, without MediaStore", direct.isFile() && Context.resolver.calls.isEmpty());

        refresh(context, "");
        refresh(context, null);
        System.out.println(failures == 0 ? "UtilsCheck: ok" : "UtilsCheck: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    /** What the game does: the folder from a fresh instance, then the picture moved into it. */
    private static File save(Context context, String name) throws IOException {
        Utils utils = Utils.CreateInstance();
        utils.setContext(context);
        File picture = new File(utils.returnGalleryFolder(), name);
        Files.write(picture.toPath(), bytes());
        return picture;
    }

    /** What the game's posted task does on the user-interface thread. */
    private static void refresh(Context context, String path) {
        Utils utils = Utils.CreateInstance();
        utils.setContext(context);
        utils.RefreshGallery(path);
    }

    private static byte[] bytes() {
        return new byte[] {(byte) 0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    }

    private static boolean logged(String text) {
        synchronized (Log.lines) {
            return Log.lines.stream().anyMatch(line -> line.contains(text));
        }
    }

    private static boolean scanned(String path) {
        synchronized (MediaScannerConnection.scanned) {
            return MediaScannerConnection.scanned.contains(path);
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
