#!/usr/bin/env python3
"""Checks the C library functions the game's native code calls against Android's C library.

Every function that an object file imports and that Android's C library (bionic: libc, libm, libdl)
exports must be there at the app's minimum API level on every ABI the app ships, or be used only behind a
run-time check of a level at least the function's own: `if (__builtin_available(android N, *))`, which
clang turns into a call of __isOSVersionAtLeast(N, 0, 0) and a branch on its result, with the use on the
branch's taken-when-available side (guards.py reads that from the machine code). A C library function
declared without extern "C" is reached by its mangled name, which no Android library exports. A function
that is neither in bionic, nor defined by the game's own objects, nor one of the libraries the Android
build links (SDL and its satellites, libpng, libspng, zlib, liblog, the C++ runtime) would not link on
Android at all. Each finding is printed; the exit status is 1 when there is any.

An object is checked against the maps of the ABI it was compiled for; the ABIs named that have no objects
of their own are checked on all the objects given (they come from the same sources).

Usage: check_symbols.py MAPS_DIR MIN_SDK ABI[,ABI...] OBJECT...
"""
import re
import shutil
import subprocess
import sys
from pathlib import Path

import guards

# Levels of the version blocks that name no level of their own.
BLOCK_LEVELS = {"LIBC": 21, "LIBC_N": 24, "LIBC_O": 26, "LIBC_OMR1": 27, "LIBC_P": 28, "LIBC_Q": 29,
                "LIBC_R": 30, "LIBC_S": 31, "LIBC_T": 33, "LIBC_U": 34, "LIBC_V": 35}
# Not for apps.
HIDDEN_BLOCKS = ("LIBC_PRIVATE", "LIBC_PLATFORM", "LIBC_DEPRECATED")
HIDDEN_TAGS = {"llndk", "apex", "systemapi", "platform-only"}
ARCHES = {"arm", "arm64", "x86", "x86_64", "riscv64"}
ABI_ARCH = {"armeabi-v7a": "arm", "arm64-v8a": "arm64", "x86": "x86", "x86_64": "x86_64"}

# Libraries the Android build links beside bionic, by the names they export; the C++ runtime and the
# compiler's builtins, which the NDK links into every library.
OTHER_LIBRARIES = re.compile(
    r"^(SDL_|IMG_|Mix_|TTF_|png_|spng_|__android_log_|"  # SDL and satellites, libpng, libspng, liblog
    r"(deflate|inflate|crc32|adler32|compress|uncompress|zlib|zError|get_crc_table)|"  # zlib
    r"__cxa_|__gxx_personality_|_Unwind_|__dynamic_cast$|__dso_handle$|__emutls_get_address$|"
    r"__isOSVersionAtLeast$|"
    # 32-bit division and 64-bit conversions, from the compiler's builtins (ARM's EABI names, x86's)
    r"__aeabi_|__u?(div|mod)di3$|__fixuns(df|sf)di$|__fix(df|sf)di$|__floatun?di(df|sf)$)"
)
# The check compiles against the host's C headers, which reach the C library by other names than
# bionic's headers do: the bionic function each stands for.
HOST_HEADER_NAMES = {"__assert_fail": "__assert2", "__errno_location": "__errno",
                     "__isoc99_sscanf": "sscanf", "__isoc99_fscanf": "fscanf", "__isoc99_scanf": "scanf",
                     "__isoc99_vsscanf": "vsscanf", "__ctype_b_loc": "isalpha", "__ctype_tolower_loc": "tolower",
                     "__ctype_toupper_loc": "toupper"}
# C library calls that libc++'s inline functions choose by the C library they see: glibc's headers get
# them, bionic's at minSdk do not (libc++ waits on a steady clock with pthread_cond_clockwait on glibc 2.30
# and on Android from API 30 only), so these uses here are not the game's. Any other use of the same
# function is checked.
HOST_HEADER_CHOICES = {"pthread_cond_clockwait": "std::__1::condition_variable::__do_timed_wait("}


def tags_of(comment):
    return comment.replace("#", " ").split()


def level_from(tags, arch):
    for tag in tags:
        name, _, value = tag.partition("=")
        if name in (f"introduced-{arch}", "introduced-x64_64" if arch == "x86_64" else None):
            return int(value)
    for tag in tags:
        name, _, value = tag.partition("=")
        if name == "introduced":
            return int(value)
    return None


def read_maps(folder, arches):
    """{symbol: {arch: level}} for what apps may call; an arch missing means not on that ABI."""
    found = {}
    for path in sorted(Path(folder).glob("*.map.txt")):
        block, block_tags = None, []
        for raw in path.read_text().splitlines():
            line, _, comment = raw.partition("#")
            line = line.strip()
            opened = re.match(r"^(\w+)\s*\{", line)
            if opened:
                block, block_tags = opened.group(1), tags_of(comment)
                continue
            if line.startswith("}") or not line.endswith(";") or line in ("global:", "local:") or block is None:
                continue
            symbol = line[:-1].strip()
            if symbol == "*" or block in HIDDEN_BLOCKS or "platform-only" in block_tags:
                continue
            tags = tags_of(comment)
            if HIDDEN_TAGS & set(tags):
                continue
            only = ARCHES & set(tags)
            levels = found.setdefault(symbol, {})
            for arch in arches:
                if only and arch not in only:
                    continue
                level = level_from(tags, arch) or level_from(block_tags, arch) or BLOCK_LEVELS.get(block)
                if level is None:
                    m = re.match(r"^LIBC_(\d+)$", block)
                    level = int(m.group(1)) if m else 21
                levels[arch] = min(level, levels.get(arch, level))
    return found


def tool(name):
    """The LLVM tool of the compiler's release, or the unversioned one: they read every ABI's objects."""
    found = shutil.which(f"{name}-16") or shutil.which(name)
    if not found:
        sys.exit(f"android symbols: no {name} (scripts/setup installs llvm-16)")
    return found


def undefined_and_defined(objects):
    undefined, defined = {}, set()
    out = subprocess.run([tool("llvm-nm"), "-A", "--format=posix"] + objects, capture_output=True, text=True,
                         check=True)
    for line in out.stdout.splitlines():
        # "file.o: symbol TYPE [value size]"
        where, _, rest = line.rpartition(": ")
        parts = rest.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0], parts[1]
        if kind in ("U", "w", "v"):
            undefined.setdefault(name, set()).add(where)
        else:
            defined.add(name)
    return undefined, defined


def demangled(names):
    names = sorted(names)
    out = subprocess.run([tool("llvm-cxxfilt")], input="\n".join(names), capture_output=True, text=True,
                         check=True)
    return dict(zip(names, out.stdout.splitlines()))


def uses_by_function(obj, arch):
    """{symbol: {function: the lowest guard level over its uses there, 0 for none}} in `obj`."""
    out = subprocess.run([tool("llvm-objdump"), "-dr", "--no-show-raw-insn", obj], capture_output=True,
                         text=True, check=True)
    functions = guards.parse_disassembly(out.stdout, arch)
    readable = demangled(functions)
    uses = {}
    for function, insns in functions.items():
        for symbol, level in guards.guarded_uses(arch, insns).items():
            uses.setdefault(symbol, {})[readable.get(function, function)] = level
    return uses


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    maps, min_sdk, abis, objects = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(","), sys.argv[4:]
    arches = [ABI_ARCH[abi] for abi in abis]
    built = {obj: guards.arch_of(obj) for obj in objects}
    unbuilt = [arch for arch in arches if arch not in built.values()]
    bionic = read_maps(maps, sorted(set(arches) | set(built.values())))
    undefined, defined = undefined_and_defined(objects)
    names = demangled(symbol for symbol in undefined if symbol.startswith("_Z"))
    cache = {}

    def uses(obj):  # disassembled only where a finding needs it
        if obj not in cache:
            cache[obj] = uses_by_function(obj, built[obj])
        return cache[obj]

    findings = {}  # finding: the ABIs it holds on

    def found(text, arch):
        findings.setdefault(text, set()).add(arch)

    checked = 0
    for symbol in sorted(undefined):
        if symbol in defined or OTHER_LIBRARIES.match(symbol):
            continue  # the game's own, the other libraries and the runtime
        name = HOST_HEADER_NAMES.get(symbol, symbol)
        if symbol.startswith("_Z"):
            # A function at global scope named as one of the C library's: declared without extern "C".
            # Everything else mangled is C++ (libc++, pugixml), which the link resolves.
            plain = re.match(r"^([A-Za-z_]\w*)\(", names.get(symbol, ""))
            if not plain or plain.group(1) not in bionic:
                continue
            name = plain.group(1)
            for obj in sorted(undefined[symbol]):
                found(f"{names[symbol]}: declared without extern \"C\", so it is called by a mangled name "
                      f"({symbol}) that Android's C library does not export, as {name} (used in {obj})", built[obj])
        if name in bionic:
            checked += 1
        for obj in sorted(undefined[symbol]):
            for arch in [built[obj]] + unbuilt:
                level = bionic.get(name, {}).get(arch)
                if name not in bionic:
                    found(f"{symbol}: in no library the Android build links (used in {obj})", arch)
                elif level is None:
                    found(f"{name}: not in Android's C library (used in {obj})", arch)
                elif level > min_sdk:
                    # Data references (no function uses it) have no guard.
                    for function, guard in (uses(obj).get(symbol) or {"(data)": 0}).items():
                        if guard >= level or function.startswith(HOST_HEADER_CHOICES.get(name, "\0")):
                            continue
                        how = (f"behind __builtin_available(android {guard}, *) only" if guard
                               else "without __builtin_available")
                        found(f"{name}: only from API {level}, above minSdk {min_sdk}, and used {how} "
                              f"in {function} ({obj})", arch)
    for text, on in findings.items():
        print(f"android symbols: {text} [on {', '.join(sorted(on))}]")
    print(f"android symbols: {checked} C library functions checked against API {min_sdk} on {', '.join(abis)}: "
          f"{'FAILED' if findings else 'ok'}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
