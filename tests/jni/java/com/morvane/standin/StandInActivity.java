package com.morvane.standin;

import android.app.Activity;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Stands in for the game's activity with the native plug-in's methods: each records its call with its
 * arguments. The method named in `throwFrom` throws instead. Its user-interface thread is one thread
 * named "ui", held until the test opens it.
 */
public class StandInActivity extends Activity {
    public static volatile String throwFrom = "";
    /** Whether arguments, the activity and thrown exceptions are tracked for the leak check. */
    public static volatile boolean tracking = false;

    private static CountDownLatch uiGate = new CountDownLatch(0);
    private static final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "ui");
        t.setDaemon(true);
        return t;
    });

    /** A new activity, as after the system recreated it. */
    public static StandInActivity fresh() {
        StandInActivity a = new StandInActivity();
        if (tracking) Calls.track(a);
        return a;
    }

    /** Holds the user-interface thread's work until openUi. */
    public static void holdUi() {
        uiGate = new CountDownLatch(1);
    }

    public static void openUi() {
        uiGate.countDown();
    }

    /** Waits until the work posted so far has run. */
    public static boolean drainUi() throws Exception {
        return ui.submit(() -> {}).get(10, TimeUnit.SECONDS) == null;
    }

    @Override
    public void runOnUiThread(Runnable action) {
        final CountDownLatch gate = uiGate;
        ui.execute(() -> {
            try {
                gate.await();
            } catch (InterruptedException e) {
                return;
            }
            action.run();
        });
    }

    private void record(String method, String... args) {
        if (tracking) {
            for (String a : args) Calls.track(a);
        } else {
            Calls.add(method + "(" + String.join("|", args) + ")");
        }
        if (method.equals(throwFrom)) {
            IllegalStateException e = new IllegalStateException(method + " refused");
            if (tracking) Calls.track(e);
            throw e;
        }
    }

    public void startAction(String actionName) { record("startAction", actionName); }
    public void showBanner(String actionName) { record("showBanner", actionName); }
    public void showBanner() { record("showBanner"); }
    public void hideBanner() { record("hideBanner"); }
    public void isActionLoaded(String actionName) { record("isActionLoaded", actionName); }
    public void IsInterstitialReady(String id) { record("IsInterstitialReady", id); }
    public void isVideoReady(String id) { record("isVideoReady", id); }
    public void ShowMorvaneCMSInterstitial(String id) { record("ShowMorvaneCMSInterstitial", id); }
    public void getValue(String optionName, String valueName) { record("getValue", optionName, valueName); }
    public void getValueFromServer(String optionId, String fieldId) { record("getValueFromServer", optionId, fieldId); }
    public void getCurrentTimeFromServer() { record("getCurrentTimeFromServer"); }
    public void getNativeId() { record("getNativeId"); }
    public void pauseForNativeAd() { record("pauseForNativeAd"); }
    public void ShareToAll(String destination, String text) { record("ShareToAll", destination, text); }
    /** Not a plug-in method: returns a value, so a call without result does not find it. */
    public String answer(String question) { return question; }
}
