package android.os;

public final class Build {
    public static final class VERSION {
        /** The device's API level; a check may set it. */
        public static int SDK_INT = 35;
    }
}
