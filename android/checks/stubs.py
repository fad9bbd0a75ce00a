#!/usr/bin/env python3
"""Stub libraries for the Android link check, made as the NDK makes its own: a shared library for one ABI
that defines each function and variable a device of the API level has, and nothing else, so that lld's
--no-undefined stops at anything the game calls that the device would not load.

    stubs.py OUT ABI API map LIB MAP              from an Android symbol map (libc, libm, libdl)
    stubs.py OUT ABI API exports LIB ELF...       the dynamic symbols built libraries export
    stubs.py OUT ABI API headers LIB INCLUDES HEADER...   the functions and variables headers declare
    stubs.py OUT ABI API runtime                  libdh_runtime.a: what the NDK links into every library

OUT is the folder the library goes to (lib<LIB>.so); clang-16 and lld make it for the ABI's triple.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

TRIPLES = {
    "arm64-v8a": ("aarch64-linux-android", "arm64"),
    "armeabi-v7a": ("armv7a-linux-androideabi", "arm"),
    "x86_64": ("x86_64-linux-android", "x86_64"),
    "x86": ("i686-linux-android", "x86"),
}
# The letters of the version names whose block carries no level of its own.
LETTER_LEVELS = {"N": 24, "O": 26, "OMR1": 27, "P": 28, "Q": 29, "R": 30, "S": 31, "T": 33, "U": 34, "V": 35}
ARCHES = {"arm", "arm64", "x86", "x86_64", "riscv64"}
NOT_FOR_APPS = {"llndk", "apex", "systemapi", "platform-only"}
# The first level of each architecture: what an unversioned LIBC symbol dates from.
FIRST_LEVEL = {"arm": 9, "x86": 9, "arm64": 21, "x86_64": 21}


def map_symbols(path, arch, api):
    """(version blocks in order, {version: [(name, is_variable)]}) of a map at an API level on an arch."""
    order, blocks = [], {}
    version, version_tags = None, []
    for raw in open(path):
        line, _, comment = raw.partition("#")
        line, tags = line.strip(), comment.split()
        if not line:
            continue
        m = re.match(r"^([A-Za-z0-9_]+)\s*\{$", line)
        if m:
            version, version_tags = m.group(1), tags
            continue
        if line.startswith("}"):
            version = None
            continue
        if version is None or line.endswith(":"):
            continue
        if version.endswith(("_PRIVATE", "_PLATFORM", "_DEPRECATED")):
            continue
        name = line.rstrip(";").strip()
        if name == "*":
            continue
        if included(name, tags, version, version_tags, arch, api):
            if version not in blocks:
                order.append(version)
                blocks[version] = []
            blocks[version].append((name, "var" in tags))
    return order, blocks


def level_of(tags, arch):
    for tag in tags:
        for key in ("introduced-%s=" % arch, "introduced="):
            if tag.startswith(key):
                return int(tag[len(key):])
    return None


def included(name, tags, version, version_tags, arch, api):
    if NOT_FOR_APPS & set(tags) or NOT_FOR_APPS & set(version_tags):
        return False
    arches = ARCHES & set(tags) or ARCHES & set(version_tags)
    if arches and arch not in arches:
        return False
    level = level_of(tags, arch) or level_of(version_tags, arch)
    if level is None:
        suffix = version.rsplit("_", 1)[-1] if "_" in version else ""
        level = LETTER_LEVELS.get(suffix, int(suffix) if suffix.isdigit() else FIRST_LEVEL.get(arch, 21))
    return level <= api


def exported_symbols(elf):
    """[(name, is_variable)] of a built shared library's defined dynamic symbols."""
    out = subprocess.run(["llvm-nm-16", "-D", "--defined-only", "--format=posix", elf],
                         check=True, capture_output=True, text=True).stdout
    symbols = {}
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 2 or fields[1] in ("a", "A", "U", "w", "v", "N"):
            continue
        # glibc's mbstate_t is a typedef of __mbstate_t, bionic's a struct of its own name: the names
        # of C++ functions that take one are bionic's on Android.
        name = fields[0].split("@")[0].replace("11__mbstate_t", "9mbstate_t")
        symbols[name] = fields[1] not in ("T", "t", "W", "i")
    return sorted(symbols.items())


def declared_symbols(target, includes, headers):
    """[(name, is_variable)] of the functions and extern variables the headers themselves declare."""
    source = "".join('#include "%s"\n' % h for h in headers)
    args = ["clang-16", "--target=" + target, "-nostdinc", "-isystem", "/usr/lib/llvm-16/lib/clang/16/include",
            "-D__ANDROID_UNAVAILABLE_SYMBOLS_ARE_WEAK__", "-DGL_GLEXT_PROTOTYPES"]
    for include in includes:
        args += ["-isystem", include]
    args += ["-x", "c", "-fsyntax-only", "-Xclang", "-ast-dump=json", "-"]
    run = subprocess.run(args, input=source, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("stubs.py: the headers of %s do not compile for %s:\n%s" % (" ".join(headers), target, run.stderr))
    ast = json.loads(run.stdout)
    wanted = [os.path.realpath(h) for h in headers]
    symbols, current = {}, None
    for node in ast.get("inner", []):
        loc = node.get("loc", {})
        current = loc.get("file", loc.get("expansionLoc", {}).get("file", current))
        if current is None or os.path.realpath(current) not in wanted:
            continue
        if node.get("kind") == "FunctionDecl" and node.get("storageClass") != "static" and not node.get("inline"):
            symbols[node["name"]] = False
        elif node.get("kind") == "VarDecl" and node.get("storageClass") == "extern":
            symbols[node["name"]] = True
    return sorted(symbols.items())


def assembly(symbols, arch):
    """An assembly file that defines each (name, is_variable) once."""
    kind = "%function" if arch.startswith("arm") else "@function"
    obj = "%object" if arch.startswith("arm") else "@object"
    lines = []
    for name, variable in symbols:
        if variable:
            lines += [".data", ".globl %s" % name, ".type %s, %s" % (name, obj), ".size %s, 8" % name,
                      "%s:" % name, ".quad 0" if arch in ("arm64", "x86_64") else ".long 0, 0"]
        else:
            lines += [".text", ".globl %s" % name, ".type %s, %s" % (name, kind), "%s:" % name, "nop"]
    return "\n".join(lines) + "\n"


def build_shared(out, lib, target, arch, api, symbols, version_script=None):
    with tempfile.TemporaryDirectory() as tmp:
        asm = os.path.join(tmp, lib + ".S")
        with open(asm, "w") as f:
            f.write(assembly(symbols, arch))
        args = ["clang-16", "--target=%s%d" % (target, api), "-shared", "-nostdlib", "-fuse-ld=lld",
                "-Wl,-soname,lib%s.so" % lib, "-o", os.path.join(out, "lib%s.so" % lib), asm]
        if version_script:
            script = os.path.join(tmp, lib + ".map")
            with open(script, "w") as f:
                f.write(version_script)
            args.append("-Wl,--version-script=" + script)
        subprocess.run(args, check=True)


# The compiler's runtime and the unwinder, which the NDK links statically into every library: their
# entry points, under the names compiler-rt and the ARM run-time ABI give them.
ARM_EABI = """aeabi_dadd aeabi_dsub aeabi_drsub aeabi_dmul aeabi_ddiv aeabi_dneg aeabi_dcmpeq aeabi_dcmplt
aeabi_dcmple aeabi_dcmpge aeabi_dcmpgt aeabi_dcmpun aeabi_fadd aeabi_fsub aeabi_frsub aeabi_fmul aeabi_fdiv
aeabi_fneg aeabi_fcmpeq aeabi_fcmplt aeabi_fcmple aeabi_fcmpge aeabi_fcmpgt aeabi_fcmpun aeabi_d2iz
aeabi_d2uiz aeabi_d2lz aeabi_d2ulz aeabi_f2iz aeabi_f2uiz aeabi_f2lz aeabi_f2ulz aeabi_d2f aeabi_f2d
aeabi_d2h aeabi_f2h aeabi_h2f aeabi_i2d aeabi_ui2d aeabi_l2d aeabi_ul2d aeabi_i2f aeabi_ui2f aeabi_l2f
aeabi_ul2f aeabi_lmul aeabi_llsl aeabi_llsr aeabi_lasr aeabi_lcmp aeabi_ulcmp aeabi_idiv aeabi_uidiv
aeabi_idivmod aeabi_uidivmod aeabi_ldivmod aeabi_uldivmod aeabi_unwind_cpp_pr0 aeabi_unwind_cpp_pr1
aeabi_unwind_cpp_pr2 gnu_f2h_ieee gnu_h2f_ieee""".split()
UNWINDER = """_Unwind_Backtrace _Unwind_DeleteException _Unwind_FindEnclosingFunction _Unwind_ForcedUnwind
_Unwind_GetCFA _Unwind_GetDataRelBase _Unwind_GetGR _Unwind_GetIP _Unwind_GetIPInfo
_Unwind_GetLanguageSpecificData _Unwind_GetRegionStart _Unwind_GetTextRelBase _Unwind_RaiseException
_Unwind_Resume _Unwind_Resume_or_Rethrow _Unwind_SetGR _Unwind_SetIP _Unwind_VRS_Get _Unwind_VRS_Set
_Unwind_VRS_Pop __gcc_personality_v0 __isOSVersionAtLeast __emutls_get_address""".split()
HOST_BUILTINS = "/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.builtins-x86_64.a"


def build_runtime(out, target, arch, api):
    names = set(UNWINDER) | ({"__" + n for n in ARM_EABI} | {"__cxa_end_cleanup"} if arch == "arm" else set())
    nm = subprocess.run(["llvm-nm-16", "--defined-only", "--format=posix", HOST_BUILTINS],
                        check=True, capture_output=True, text=True).stdout
    names |= {f[0] for f in (l.split() for l in nm.splitlines()) if len(f) > 1 and f[1] == "T"}
    with tempfile.TemporaryDirectory() as tmp:
        asm = os.path.join(tmp, "runtime.S")
        with open(asm, "w") as f:
            f.write(assembly([(n, False) for n in sorted(names)], arch).replace(".globl", ".weak"))
        obj = os.path.join(tmp, "runtime.o")
        compile_asm = ["clang-16", "--target=%s%d" % (target, api), "-c", "-x", "assembler", "-o"]
        subprocess.run(compile_asm + [obj, asm], check=True)
        # The start and end objects of a shared library: crtbegin_so.o gives each library its own handle,
        # for the destructors of its statics.
        for name, text in (("crtbegin_so", ".data\n.globl __dso_handle\n.hidden __dso_handle\n__dso_handle:\n"
                                            ".long 0, 0\n"), ("crtend_so", "")):
            source = os.path.join(tmp, name + ".S")
            with open(source, "w") as f:
                f.write(text)
            subprocess.run(compile_asm + [os.path.join(out, name + ".o"), source], check=True)
        archive = os.path.join(out, "libdh_runtime.a")
        if os.path.exists(archive):
            os.remove(archive)
        subprocess.run(["llvm-ar-16", "rcs", archive, obj], check=True)


def main(argv):
    out, abi, api, kind = argv[1], argv[2], int(argv[3]), argv[4]
    target, arch = TRIPLES[abi]
    os.makedirs(out, exist_ok=True)
    if kind == "runtime":
        build_runtime(out, target, arch, api)
        return 0
    lib = argv[5]
    if kind == "map":
        order, blocks = map_symbols(argv[6], arch, api)
        symbols = [s for v in order for s in blocks[v]]
        script = "".join("%s {\n  global:\n%s};\n" % (v, "".join("    %s;\n" % n for n, _ in blocks[v]))
                         for v in order)
        build_shared(out, lib, target, arch, api, symbols, script)
    elif kind == "exports":
        symbols = dict(s for elf in argv[6:] for s in exported_symbols(elf))
        build_shared(out, lib, target, arch, api, sorted(symbols.items()))
    elif kind == "headers":
        symbols = declared_symbols("%s%d" % (target, api), argv[6].split(":"), argv[7:])
        build_shared(out, lib, target, arch, api, symbols)
    else:
        print("stubs.py: no kind %s" % kind, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
