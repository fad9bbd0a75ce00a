package android.view;

import com.morvane.standin.Since;

public class Window {
    private final View decor = new View();
    private final Controller controller = new Controller();

    /** The insets controller, which keeps what it was told. */
    public static final class Controller implements WindowInsetsController {
        public int hidden;
        public int behavior;

        @Override
        public void hide(int types) {
            hidden |= types;
        }

        @Override
        public void setSystemBarsBehavior(int behavior) {
            this.behavior = behavior;
        }
    }

    public View getDecorView() {
        return decor;
    }

    public WindowInsetsController getInsetsController() {
        Since.method(30, "getInsetsController");
        return controller;
    }

    /** The controller, whatever the API level (stand-in only, for a check to read). */
    public Controller controller() {
        return controller;
    }
}
