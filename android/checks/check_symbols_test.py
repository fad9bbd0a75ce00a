#!/usr/bin/env python3
"""check_symbols.py on planted objects: each kind of fault it must catch, compiled by clang for every ABI
the package ships, without and with optimisation, fails the check; the same calls made right pass."""
import re
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
TARGETS = {"x86_64": ["--target=x86_64-linux-android29"], "arm64-v8a": ["--target=aarch64-linux-android29"],
           "armeabi-v7a": ["--target=armv7a-linux-androideabi29", "-mthumb"]}
ABIS = ",".join(TARGETS)
# renameat2 from API 30, close_range from 34; abort since always.
MAP = """LIBC {
  global:
    abort;
  local:
    *;
};
LIBC_R { # introduced=30
  global:
    renameat2;
} LIBC;
LIBC_U { # introduced=34
  global:
    close_range;
} LIBC_R;
"""
DECLARATIONS = """
extern "C" int renameat2(int, const char*, int, const char*, unsigned);
extern "C" int close_range(unsigned, unsigned, int);
extern "C" [[noreturn]] void abort();
"""
CLEAN = DECLARATIONS + """
int moveAside(int dir, unsigned flags) {
    if (__builtin_available(android 30, *))
        return renameat2(dir, "a", dir, "b", flags);
    return -1;
}
int closeAbove(unsigned first, int tries) {
    if (__builtin_available(android 34, *)) {
        while (tries-- > 0)
            if (close_range(first, ~0u, 0) == 0)
                return 0;
    }
    return -1;
}
namespace std { template <class T> struct hash; }
struct Room { int id; };
template <> struct std::hash<Room> {
    __attribute__((noinline)) unsigned long operator()(const Room& room) const {
        if (room.id < 0)
            abort();
        return static_cast<unsigned long>(room.id);
    }
};
unsigned long roomKey(const Room& room) { return std::hash<Room>{}(room); }
"""
# Each fault and a piece of what the check must say about it.
FAULTS = {
    "guard_too_low": (DECLARATIONS + """
int closeAbove(unsigned first) {
    if (__builtin_available(android 30, *))
        return close_range(first, ~0u, 0);
    return -1;
}
""", "close_range: only from API 34, above minSdk 29, and used behind __builtin_available(android 30, *) only"),
    "call_after_guard": (DECLARATIONS + """
int closeAbove(unsigned first, int* tried) {
    if (__builtin_available(android 34, *))
        *tried = 1;
    return close_range(first, ~0u, 0);
}
""", "close_range: only from API 34, above minSdk 29, and used without __builtin_available"),
    "no_extern_c": ("""
int renameat2(int, const char*, int, const char*, unsigned);
int moveAside(int dir, unsigned flags) {
    if (__builtin_available(android 30, *))
        return renameat2(dir, "a", dir, "b", flags);
    return -1;
}
""", "renameat2(int, char const*, int, char const*, unsigned int): declared without extern \"C\""),
    "in_std_specialisation": (DECLARATIONS + """
namespace std { template <class T> struct hash; }
struct Room { int id; };
template <> struct std::hash<Room> {
    __attribute__((noinline)) unsigned long operator()(const Room& room) const {
        return static_cast<unsigned long>(renameat2(room.id, "a", room.id, "b", 0));
    }
};
unsigned long roomKey(const Room& room) { return std::hash<Room>{}(room); }
""", "renameat2: only from API 30, above minSdk 29, and used without __builtin_available in "
     "std::hash<Room>::operator()(Room const&) const"),
}


class CheckSymbols(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.dir = Path(cls.work.name)
        (cls.dir / "maps").mkdir()
        (cls.dir / "maps" / "libc.map.txt").write_text(MAP)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def compile(self, name, source, abi, optimise):
        path = self.dir / f"{name}.cpp"
        path.write_text(source)
        obj = self.dir / f"{name}-{abi}{optimise}.o"
        subprocess.run(["clang++-16", *TARGETS[abi], optimise, "-std=c++20", "-fPIC", "-c", str(path), "-o",
                        str(obj)], check=True)
        return str(obj)

    def check(self, objects):
        run = subprocess.run([sys.executable, str(HERE / "check_symbols.py"), str(self.dir / "maps"), "29", ABIS,
                              *objects], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_each_fault_fails_and_the_clean_calls_pass(self):
        for abi in TARGETS:
            for optimise in ("-O0", "-O2"):
                with self.subTest(abi=abi, optimise=optimise):
                    clean = self.compile("clean", CLEAN, abi, optimise)
                    status, out = self.check([clean])
                    self.assertEqual((status, out.splitlines()[-1:]), (0, [
                        f"android symbols: 3 C library functions checked against API 29 on {ABIS.replace(',', ', ')}: ok"]), out)
                    with ThreadPoolExecutor(4) as pool:
                        faults = dict(zip(FAULTS, pool.map(lambda item: self.compile(*item, abi, optimise),
                                                           ((name, source) for name, (source, _) in FAULTS.items()))))
                    status, out = self.check([clean, *faults.values()])
                    self.assertEqual(status, 1, out)
                    for name, (_, finding) in FAULTS.items():
                        self.assertTrue(any(finding in line and faults[name] in line for line in out.splitlines()),
                                        f"{name}: {out}")
                    self.assertNotIn(clean, out)

    def test_objects_are_checked_on_their_own_abi(self):
        # close_range behind a guard of 34 on arm64 only: the other ABIs' objects have no guard.
        source = DECLARATIONS + """
int closeAbove(unsigned first) {
#if defined(__aarch64__)
    if (__builtin_available(android 34, *))
#endif
        return close_range(first, ~0u, 0);
    return -1;
}
"""
        objects = {abi: self.compile("per_abi", source, abi, "-O2") for abi in TARGETS}
        status, out = self.check([objects["arm64-v8a"]])
        self.assertEqual(status, 0, out)
        status, out = self.check(list(objects.values()))
        self.assertEqual(status, 1, out)
        self.assertEqual(set(re.findall(r"\[on (\S+)\]", out)), {"arm", "x86_64"}, out)


if __name__ == "__main__":
    unittest.main()
