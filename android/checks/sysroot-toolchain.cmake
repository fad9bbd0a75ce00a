# Stands in for the NDK's toolchain file on a machine without the NDK, for the Android checks
# (android/checks/run): ANDROID, the ABI and the API level are set as the NDK's file sets them, the
# compilers are clang for the ABI's Android triple, and, as with the NDK, every header, library and
# package comes from a sysroot (DH_CHECK_SYSROOT, made by the run for the ABI): bionic's headers and the
# kernel's, the NDK's own headers, the JNI and log headers, and stub libraries made from Android's symbol
# maps. Nothing of the host's /usr/include or /usr/lib is searched.
# CMAKE_SYSTEM_NAME stays Linux: "Android" would make CMake look for an NDK.
set(ANDROID_ABI "$ENV{DH_CHECK_ABI}")
set(ANDROID_NATIVE_API_LEVEL "$ENV{DH_CHECK_API}")
set(ANDROID_PLATFORM android-${ANDROID_NATIVE_API_LEVEL})
set(ANDROID_NDK "$ENV{DH_CHECK_NDK}")
set(ANDROID TRUE)
set(CMAKE_SYSTEM_NAME Linux)
if(ANDROID_ABI STREQUAL "arm64-v8a")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(dh_triple aarch64-linux-android)
elseif(ANDROID_ABI STREQUAL "armeabi-v7a")
  set(CMAKE_SYSTEM_PROCESSOR armv7-a)
  set(dh_triple arm-linux-androideabi)
  set(dh_target armv7a-linux-androideabi)
elseif(ANDROID_ABI STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(dh_triple x86_64-linux-android)
elseif(ANDROID_ABI STREQUAL "x86")
  set(CMAKE_SYSTEM_PROCESSOR i686)
  set(dh_triple i686-linux-android)
else()
  message(FATAL_ERROR "android checks: no ABI named \"${ANDROID_ABI}\" (DH_CHECK_ABI)")
endif()
if(NOT dh_target)
  set(dh_target ${dh_triple})
endif()

set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET ${dh_target}${ANDROID_NATIVE_API_LEVEL})
set(CMAKE_CXX_COMPILER_TARGET ${dh_target}${ANDROID_NATIVE_API_LEVEL})
set(CMAKE_SYSROOT "$ENV{DH_CHECK_SYSROOT}")

# The search path the NDK's clang has: libc++'s headers (Debian's libc++ 16, no newer than the NDK's),
# clang's own, then the sysroot's, the ABI's folder first. The rest of the host's is cut off.
set(dh_sysroot_include "${CMAKE_SYSROOT}/usr/include")
set(dh_includes "-nostdinc -isystem /usr/lib/llvm-16/lib/clang/16/include -isystem ${dh_sysroot_include}/${dh_triple} -isystem ${dh_sysroot_include}")
# What the NDK's build adds to every compile, and for the Gradle build's ANDROID_WEAK_API_DEFS=ON: a
# function newer than minSdk is a weak reference, and a call to it outside __builtin_available an error.
set(dh_flags "-DANDROID -fdata-sections -ffunction-sections -funwind-tables -fstack-protector-strong -no-canonical-prefixes -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -D__ANDROID_UNAVAILABLE_SYMBOLS_ARE_WEAK__ -Werror=unguarded-availability")
if(ANDROID_ABI STREQUAL "armeabi-v7a")
  string(APPEND dh_flags " -mthumb")
endif()
set(CMAKE_C_FLAGS_INIT "${dh_flags} ${dh_includes}")
set(CMAKE_CXX_FLAGS_INIT "${dh_flags} -nostdinc++ -isystem /usr/lib/llvm-16/include/c++/v1 ${dh_includes}")

# The NDK's link: lld, nothing left undefined in a shared library, libc++ as c++_shared, the sysroot's
# stubs for the API level. The start and end objects, the C++ library and the compiler's runtime are the
# sysroot's stand-ins (DH_CHECK_SYSROOT/usr/lib/ABI).
set(dh_lib "${CMAKE_SYSROOT}/usr/lib/${dh_triple}")
set(dh_link "-fuse-ld=lld -nostdlib -L${dh_lib}/${ANDROID_NATIVE_API_LEVEL} -L${dh_lib} -Wl,--build-id=sha1 -Wl,--no-rosegment -Wl,--no-undefined-version -Wl,--fatal-warnings")
set(dh_runtime "-lc++_shared -ldh_runtime -lc -lm -ldl")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${dh_link} -Wl,--no-undefined")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${dh_link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${dh_link}")
set(CMAKE_C_STANDARD_LIBRARIES "${dh_lib}/crtbegin_so.o ${dh_runtime} ${dh_lib}/crtend_so.o" CACHE STRING "")
set(CMAKE_CXX_STANDARD_LIBRARIES "${dh_lib}/crtbegin_so.o ${dh_runtime} ${dh_lib}/crtend_so.o" CACHE STRING "")
# Compiler checks build static libraries: there is no program to run for Android here. So a check that
# would link cannot fail on a missing library; the one that matters is answered as on Android: the
# threads are in the C library (bionic has no pthread_cancel, which CMake's test also calls).
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_HAVE_LIBC_PTHREAD 1 CACHE INTERNAL "")

set(CMAKE_FIND_ROOT_PATH "${CMAKE_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE ${dh_triple})
# The stubs of the API level, as the NDK's toolchain file has them.
list(APPEND CMAKE_SYSTEM_LIBRARY_PATH "/usr/lib/${dh_triple}/${ANDROID_NATIVE_API_LEVEL}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
