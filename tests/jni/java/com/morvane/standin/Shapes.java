package com.morvane.standin;

import com.morvane.dollhouse.NativeServices;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** The plug-in interface's methods as the native side calls them: name, then how many strings. */
public final class Shapes {
    private Shapes() {}

    /** "name/count" a line, sorted; a method not taking only strings or returning something is marked. */
    public static String services() {
        List<String> out = new ArrayList<>();
        for (Method m : NativeServices.class.getDeclaredMethods()) {
            boolean strings = m.getReturnType() == void.class;
            for (Class<?> p : m.getParameterTypes()) strings &= p == String.class;
            out.add(m.getName() + "/" + m.getParameterCount() + (strings ? "" : " not strings to nothing"));
        }
        Collections.sort(out);
        return String.join("\n", out);
    }
}
