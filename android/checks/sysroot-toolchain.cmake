# Stands in for the NDK's toolchain file on a machine without the NDK, for the Android configure check
# (android/checks/configure): ANDROID, the ABI and the API level are set as the NDK's file sets them, the
# compilers are clang for an Android triple, and, as with the NDK, every search for a library, a header or
# a package is confined to a sysroot (DH_CHECK_SYSROOT), so nothing on the host is found by accident.
# CMAKE_SYSTEM_NAME stays Linux: "Android" would make CMake look for an NDK.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ANDROID TRUE)
set(ANDROID_ABI x86_64)
set(ANDROID_PLATFORM android-29)
set(ANDROID_NATIVE_API_LEVEL 29)
set(ANDROID_NDK "$ENV{DH_CHECK_NDK}")

set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET x86_64-linux-android29)
set(CMAKE_CXX_COMPILER_TARGET x86_64-linux-android29)
# The host's C headers stand in for the NDK sysroot's, and Debian's libc++ 16 (no newer than the NDK's) for
# the NDK's C++ library: what compiles here compiles there, as far as the languages go.
# The NDK's own headers the game includes are stood in for by the JDK's JNI headers (DH_CHECK_JNI_INCLUDE)
# and android/checks/include.
set(dh_check_includes "-isystem ${CMAKE_CURRENT_LIST_DIR}/include")
foreach(dir $ENV{DH_CHECK_JNI_INCLUDE})
  string(APPEND dh_check_includes " -isystem ${dir}")
endforeach()
set(CMAKE_C_FLAGS_INIT "${dh_check_includes} -isystem /usr/include/x86_64-linux-gnu")
set(CMAKE_CXX_FLAGS_INIT
    "-nostdinc++ -isystem /usr/lib/llvm-16/include/c++/v1 ${dh_check_includes} -isystem /usr/include/x86_64-linux-gnu")
# Nothing is linked in a configure: compiler checks build static libraries only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH "$ENV{DH_CHECK_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
