#!/usr/bin/env python3
"""Checks the C library functions the game's native code calls against Android's C library.

Every function that an object file imports and that Android's C library (bionic: libc, libm, libdl)
exports must be there at the app's minimum API level on every ABI the app ships, or be called only behind
a run-time check (__builtin_available, which clang turns into a call of __isOSVersionAtLeast) in the same
function. A function that is neither in bionic, nor defined by the game's own objects, nor one of the
libraries the Android build links (SDL and its satellites, libpng, libspng, zlib, liblog, the C++ runtime)
would not link on Android at all. Each finding is printed; the exit status is 1 when there is any.

Usage: check_symbols.py MAPS_DIR MIN_SDK ABI[,ABI...] OBJECT...
"""
import re
import subprocess
import sys
from pathlib import Path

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
    r"__isOSVersionAtLeast$)"
)
# The check compiles against the host's C headers, which reach the C library by other names than
# bionic's headers do: the bionic function each stands for.
HOST_HEADER_NAMES = {"__assert_fail": "__assert2", "__errno_location": "__errno",
                     "__isoc99_sscanf": "sscanf", "__isoc99_fscanf": "fscanf", "__isoc99_scanf": "scanf",
                     "__isoc99_vsscanf": "vsscanf", "__ctype_b_loc": "isalpha", "__ctype_tolower_loc": "tolower",
                     "__ctype_toupper_loc": "toupper"}
# Functions of the C++ library's headers: which C library functions they call follows the C headers
# (the host's here, bionic's at the app's API level with the NDK), so their uses are not the game's.
CXX_LIBRARY_FUNCTION = re.compile(r"^_ZN?K?St")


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


def undefined_and_defined(objects):
    undefined, defined = {}, set()
    out = subprocess.run(["nm", "-A", "--format=posix"] + objects, capture_output=True, text=True, check=True)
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


def uses_by_function(obj):
    """{symbol: {function: whether it also makes the run-time check}} for the calls in `obj`."""
    out = subprocess.run(["objdump", "-dr", "--no-show-raw-insn", obj], capture_output=True, text=True, check=True)
    refs = {}
    function = None
    for line in out.stdout.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.+)>:$", line)
        if head:
            function = head.group(1)
            continue
        reloc = re.search(r"R_\w+\s+([^\s+-]+)", line)
        if reloc and function:
            refs.setdefault(function, set()).add(reloc.group(1))
    uses = {}
    for function, referenced in refs.items():
        checked = "__isOSVersionAtLeast" in referenced
        for symbol in referenced:
            uses.setdefault(symbol, {})[function] = checked
    return uses


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    maps, min_sdk, abis, objects = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(","), sys.argv[4:]
    arches = [ABI_ARCH[abi] for abi in abis]
    bionic = read_maps(maps, arches)
    undefined, defined = undefined_and_defined(objects)
    cache = {}

    def uses(obj):  # disassembled only where a finding needs it
        if obj not in cache:
            cache[obj] = uses_by_function(obj)
        return cache[obj]

    findings = []
    checked = 0
    for symbol in sorted(undefined):
        if symbol in defined or symbol.startswith("_Z") or OTHER_LIBRARIES.match(symbol):
            continue  # the game's own, C++ (libc++, pugixml), the other libraries and the runtime
        name = HOST_HEADER_NAMES.get(symbol, symbol)
        levels = bionic.get(name, {})
        missing = [arch for arch in arches if arch not in levels]
        late = {arch: levels[arch] for arch in arches if arch in levels and levels[arch] > min_sdk}
        if name in bionic:
            checked += 1
        if not missing and not late:
            continue
        # Where the game's code calls it: the C++ library's inline functions left out.
        callers = {}
        for obj in sorted(undefined[symbol]):
            functions = uses(obj).get(symbol, {})
            own = {f: c for f, c in functions.items() if not CXX_LIBRARY_FUNCTION.match(f)}
            if own or not functions:
                callers[obj] = own
        if not callers:
            continue
        where = ", ".join(callers)
        if name not in bionic:
            findings.append(f"{symbol}: in no library the Android build links (used in {where})")
        elif missing:
            findings.append(f"{name}: not in Android's C library on {', '.join(missing)} (used in {where})")
        else:
            unguarded = [obj for obj, fs in callers.items() if not fs or not all(fs.values())]
            if unguarded:
                level = max(late.values())
                findings.append(f"{name}: only from API {level}, above minSdk {min_sdk}, and called without "
                                f"__builtin_available(android {level}, *) in {', '.join(unguarded)}")
    for finding in findings:
        print("android symbols:", finding)
    print(f"android symbols: {checked} C library functions checked against API {min_sdk} on {', '.join(abis)}: "
          f"{'FAILED' if findings else 'ok'}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
