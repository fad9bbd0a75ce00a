package com.morvane.standin;

import android.os.Build;

/**
 * The API level a stand-in method or class came with. A stand-in calls it first, so that code running at
 * a lower Build.VERSION.SDK_INT fails as it would on such a device: NoSuchMethodError for a method,
 * NoClassDefFoundError for a class.
 */
public final class Since {
    private Since() {}

    public static void method(int level, String name) {
        if (Build.VERSION.SDK_INT < level) throw new NoSuchMethodError(name + " came with API " + level);
    }

    public static void type(int level, String name) {
        if (Build.VERSION.SDK_INT < level) throw new NoClassDefFoundError(name + " came with API " + level);
    }
}
