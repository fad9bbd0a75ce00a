package com.morvane.dollhouse;

/**
 * The native service plug-in's methods, which the game's service bridge calls on the activity by name
 * from the game's thread: text arguments only, no result; answers go back as messages through
 * NativeBridge.sendMessage to "MorvaneCMS". The native side's table of the same methods
 * (src/platform/os/service_methods.hpp) is held to this interface by the JNI tests.
 */
public interface NativeServices {
    /** An advert action ("Back", "Exit", "Photo", "Save"); answered with "AdDidWait" once it is over. */
    void startAction(String actionName);

    void showBanner(String actionName);

    void showBanner();

    void hideBanner();

    /** Answered with "isActionLoadedResult". */
    void isActionLoaded(String actionName);

    /** Answered with "InterstitialStatus". */
    void IsInterstitialReady(String id);

    /** Answered with "VideoADAlert". */
    void isVideoReady(String id);

    void ShowMorvaneCMSInterstitial(String id);

    /** Answered with "ValueFromServer" where there are remote values. */
    void getValue(String optionName, String valueName);

    /** Answered with "ReturnedValueFromServer" where there are remote values. */
    void getValueFromServer(String optionId, String fieldId);

    /** Answered with "CurrentTime", "dd.MM.yyyy HH:mm:ss". */
    void getCurrentTimeFromServer();

    /** Answered with "NativeAdsResults". */
    void getNativeId();

    void pauseForNativeAd();

    /** Opens the system's share sheet for the picture file at `destination`. */
    void ShareToAll(String destination, String text);
}
