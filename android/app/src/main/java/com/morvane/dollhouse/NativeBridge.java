package com.morvane.dollhouse;

/**
 * The native side's way into the game. Any thread may call it; the game delivers each message to the
 * scene object it names between two frames, in the order of the calls.
 */
public final class NativeBridge {
    private NativeBridge() {}

    /** Runs method(text) on the game's scene object named object (the bridge is "MorvaneCMS"). */
    public static native void sendMessage(String object, String method, String text);
}
