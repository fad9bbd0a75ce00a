package com.morvane.dollhouse;

import com.morvane.androidutils.Utils;

/**
 * The gallery refresh the game posts to the user-interface thread. It holds its own utility instance
 * and path, since it runs after the game's call has returned.
 */
public final class GalleryRefresh implements Runnable {
    private final Utils utils;
    private final String path;

    public GalleryRefresh(Utils utils, String path) {
        this.utils = utils;
        this.path = path;
    }

    @Override
    public void run() {
        utils.RefreshGallery(path);
    }
}
