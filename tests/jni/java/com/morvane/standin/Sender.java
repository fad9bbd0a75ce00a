package com.morvane.standin;

import com.morvane.dollhouse.NativeBridge;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/** Sends messages to the game from several threads at once, as the native plug-in may. */
public final class Sender {
    private Sender() {}

    /**
     * Starts `threads` threads that, released together, each send `count` messages to "MorvaneCMS" with
     * the method "T" + thread number and the text thread number + ":" + message number; returns when
     * all are sent.
     */
    public static void sendFromThreads(int threads, int count) throws InterruptedException {
        CountDownLatch start = new CountDownLatch(1);
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            Thread th = new Thread(() -> {
                try {
                    start.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int i = 0; i < count; ++i) NativeBridge.sendMessage("MorvaneCMS", "T" + thread, thread + ":" + i);
            });
            th.start();
            started.add(th);
        }
        start.countDown();
        for (Thread th : started) th.join();
    }

    /** One message, from the calling thread. */
    public static void send(String object, String method, String text) {
        NativeBridge.sendMessage(object, method, text);
    }
}
