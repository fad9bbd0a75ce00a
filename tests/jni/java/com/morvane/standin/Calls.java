package com.morvane.standin;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** The calls the stand-ins received, in order, and weak references to what they were given. */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();
    private static final List<WeakReference<Object>> given = new ArrayList<>();

    private Calls() {}

    public static synchronized void add(String call) {
        calls.add(call);
    }

    /** The calls so far, one a line; clears them. */
    public static synchronized String take() {
        String out = String.join("\n", calls);
        calls.clear();
        return out;
    }

    /** Remembers `o` without keeping it alive. */
    public static synchronized void track(Object o) {
        given.add(new WeakReference<>(o));
    }

    /** How many tracked objects are still alive after a full collection; forgets them all. */
    public static synchronized int aliveAfterGc() throws InterruptedException {
        for (int round = 0; round < 5; ++round) {
            System.gc();
            Thread.sleep(10);
        }
        int alive = 0;
        for (WeakReference<Object> r : given)
            if (r.get() != null) ++alive;
        given.clear();
        return alive;
    }

    /** The text's characters as hexadecimal code points, blank-separated. */
    public static String codePoints(String s) {
        StringBuilder b = new StringBuilder();
        s.codePoints().forEach(c -> b.append(b.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        return b.toString();
    }
}
