package com.morvane.dollhouse;

import android.content.ClipData;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import androidx.core.content.FileProvider;
import java.io.File;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, loading SDL and the game's library "main" (which SDL runs on its own
 * thread), on the whole screen with the system bars hidden and the game kept clear of a camera cut-out.
 * It is also the native service plug-in the game's bridge calls (NativeServices): a children's game has
 * no adverts and no remote values, so those calls are answered at once with "none", as the game's
 * loading screen expects; sharing opens the system's share sheet.
 */
public class DollHouseActivity extends SDLActivity implements NativeServices {
    /** The scene object the plug-in's answers go to. */
    private static final String BRIDGE = "MorvaneCMS";
    /** The advert action of the main menu's exit: the game closes once it is over. */
    private static final String EXIT_ACTION = "Exit";
    /** The FileProvider of the manifest, below the package's name. */
    private static final String PROVIDER = ".fileprovider";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // SDL's layout is missing when its libraries did not load (SDL then only shows its message).
        if (mLayout != null) keepClearOfCutout(mLayout);
        // From Android 13 on (the manifest opts in) the back key comes as this callback, no longer as a key
        // event to SDL's activity: handed to SDL as the key, it reaches the game as before.
        if (Build.VERSION.SDK_INT >= 33) {
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                    OnBackInvokedDispatcher.PRIORITY_DEFAULT, new BackToGame());
        }
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    /** Immersive: the bars come back for a moment with a swipe from the edge, then hide again. */
    private void hideSystemBars() {
        if (Build.VERSION.SDK_INT >= 30) {
            WindowInsetsController controller = getWindow().getInsetsController();
            if (controller == null) return;
            controller.hide(WindowInsets.Type.systemBars());
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                    | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                    | View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                    | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
        }
    }

    /**
     * The window covers the whole screen, under the cut-out too (edge to edge, as Android 15 on enforces),
     * but SDL's surface, and with it every button of the game, stays inside the cut-out's safe insets: the
     * strip beside a camera hole is the window's black. The game fits itself to the smaller surface.
     */
    private static void keepClearOfCutout(View layout) {
        layout.setOnApplyWindowInsetsListener((view, insets) -> {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout == null) {
                view.setPadding(0, 0, 0, 0);
            } else {
                view.setPadding(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                        cutout.getSafeInsetBottom());
            }
            return insets;
        });
    }

    /** A press and release of the back key, as SDL's activity would have sent it. */
    private static final class BackToGame implements OnBackInvokedCallback {
        @Override
        public void onBackInvoked() {
            SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
            SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
        }
    }

    /** The game's side of the web and mail addresses, once the grown-up's check has let them through. */
    public void openAddress(String address) {
        Uri uri = Uri.parse(address);
        String action = "mailto".equalsIgnoreCase(uri.getScheme()) ? Intent.ACTION_SENDTO : Intent.ACTION_VIEW;
        // Thrown on (no browser, no mail app), the game logs that it could not open the address.
        startActivity(new Intent(action, uri));
    }

    /** The device's language and region as a tag ("pt-BR", "sr-Latn-RS"): the game's texts follow it. */
    public String deviceLanguage() {
        return Locale.getDefault().toLanguageTag();
    }

    private static void answer(String method, String text) {
        NativeBridge.sendMessage(BRIDGE, method, text);
    }

    // The plug-in's methods, on the game's thread.

    @Override
    public void startAction(String actionName) {
        // No advert to wait for: the action is over as soon as it starts.
        answer("AdDidWait", "");
        if (EXIT_ACTION.equals(actionName)) runOnUiThread(this::finish);
    }

    @Override
    public void showBanner(String actionName) {
        showBanner();
    }

    @Override
    public void showBanner() {
        answer("BannerAlert", "Unavailable");
    }

    @Override
    public void hideBanner() {}

    @Override
    public void isActionLoaded(String actionName) {
        answer("isActionLoadedResult", "NotReady#" + actionName);
    }

    @Override
    public void IsInterstitialReady(String id) {
        answer("InterstitialStatus", "NotReady#" + id);
    }

    @Override
    public void isVideoReady(String id) {
        answer("VideoADAlert", "NotReady");
    }

    @Override
    public void ShowMorvaneCMSInterstitial(String id) {}

    /** No remote values: the game keeps its own. */
    @Override
    public void getValue(String optionName, String valueName) {}

    @Override
    public void getValueFromServer(String optionId, String fieldId) {}

    /** The device's clock, in the device's time zone; ASCII digits whatever the language. */
    @Override
    public void getCurrentTimeFromServer() {
        answer("CurrentTime", new SimpleDateFormat("dd.MM.yyyy HH:mm:ss", Locale.ROOT).format(new Date()));
    }

    /** No native advert: no placement. */
    @Override
    public void getNativeId() {
        answer("NativeAdsResults", "");
    }

    @Override
    public void pauseForNativeAd() {}

    /**
     * The picture goes to the app the player picks as a content:// address of the FileProvider, which
     * serves only the pictures captured for sharing; the app may read it, nothing more. A path that is
     * not such a picture throws, which the game reports as a failed call.
     */
    @Override
    public void ShareToAll(String destination, String text) {
        File picture = new File(destination);
        if (!picture.isFile()) throw new IllegalArgumentException("no picture at " + destination);
        Uri uri = FileProvider.getUriForFile(this, getPackageName() + PROVIDER, picture);
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("image/png");
        send.putExtra(Intent.EXTRA_STREAM, uri);
        if (!text.isEmpty()) send.putExtra(Intent.EXTRA_TEXT, text);
        // The clip carries the read grant through the share sheet to the app chosen.
        send.setClipData(ClipData.newRawUri("", uri));
        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        startActivity(Intent.createChooser(send, null));
    }
}
