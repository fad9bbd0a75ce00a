package android.net;

import android.os.Parcelable;

public final class Uri implements Parcelable {
    private final String text;

    public Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String text) {
        return new Uri(text);
    }

    /** What comes before the first ":", or null without one. */
    public String getScheme() {
        int colon = text.indexOf(':');
        return colon > 0 ? text.substring(0, colon) : null;
    }

    @Override
    public String toString() {
        return text;
    }
}
