package com.morvane.androidutils;

import android.content.Context;
import com.morvane.standin.Calls;

/** Stands in for the utility class: records each call, with the thread it ran on for the refresh. */
public final class Utils {
    /** What returnGalleryFolder answers. */
    public static volatile String folder = "/storage/emulated/0/Pictures/Doll House";

    private Context context;

    public static Utils CreateInstance() {
        Calls.add("CreateInstance()");
        return new Utils();
    }

    public void setContext(Context context) {
        this.context = context;
        Calls.add("setContext(" + context.getClass().getSimpleName() + ")");
    }

    public String returnGalleryFolder() {
        Calls.add("returnGalleryFolder()" + (context == null ? " without a context" : ""));
        return folder;
    }

    public void RefreshGallery(String path) {
        Calls.add("RefreshGallery(" + path + ") on " + Thread.currentThread().getName()
                + (context == null ? " without a context" : ""));
    }
}
