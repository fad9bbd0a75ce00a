package com.morvane.dollhouse;

import com.morvane.androidutils.Utils;
import java.util.ArrayList;
import java.util.List;

/**
 * The gallery refresh the game posts to the user-interface thread. It holds its own utility instance
 * and path, since it runs after the game's call has returned. How each picture's save ended waits here
 * until the game takes it between two frames.
 */
public final class GalleryRefresh implements Runnable, Utils.Published {
    private static final List<String> ended = new ArrayList<>();

    private final Utils utils;
    private final String path;

    public GalleryRefresh(Utils utils, String path) {
        this.utils = utils;
        this.path = path;
    }

    @Override
    public void run() {
        utils.RefreshGallery(path, this);
    }

    @Override
    public void published(String path, String error) {
        synchronized (ended) {
            ended.add(path);
            ended.add(error == null ? "" : error);
        }
    }

    /** The saves that ended since the last call: path, then error (empty once in the gallery), by turns. */
    public static String[] takeEnded() {
        synchronized (ended) {
            String[] out = ended.toArray(new String[0]);
            ended.clear();
            return out;
        }
    }
}
