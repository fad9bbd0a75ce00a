# The Android build's libraries, built with the NDK from their sources as SDL2's Android README has it:
# the sources (or links to them) lie under android/app/jni/, one folder each (README, "Android"). OpenSSL's
# libcrypto comes as a prefab package through Gradle. Each gets the target name the desktop's find gives,
# so the rest of the build is the desktop's. SDL2 itself is the shared library SDL's activity loads;
# everything else is linked into the game's library.

set(DH_ANDROID_SOURCES "${CMAKE_SOURCE_DIR}/android/app/jni" CACHE PATH "Sources of the Android build's libraries")
foreach(dep SDL SDL_image SDL_mixer SDL_ttf libpng libspng pugixml json)
  if(NOT EXISTS "${DH_ANDROID_SOURCES}/${dep}/CMakeLists.txt")
    message(FATAL_ERROR "Android build: no sources in ${DH_ANDROID_SOURCES}/${dep} (see README.md, Android)")
  endif()
endforeach()

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/SDL" SDL EXCLUDE_FROM_ALL)

# Only what the game reads and plays: PNG and SVG pictures, Ogg Vorbis and WAV sounds, TrueType fonts.
foreach(option SAMPLES INSTALL DEPS_SHARED VENDORED AVIF JXL TIF WEBP JPG BMP GIF LBM PCX PNM QOI TGA XCF XPM XV)
  set(SDL2IMAGE_${option} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SVG ON CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/SDL_image" SDL_image EXCLUDE_FROM_ALL)
foreach(option SAMPLES INSTALL DEPS_SHARED VENDORED OPUS FLAC MOD MIDI MP3 WAVPACK)
  set(SDL2MIXER_${option} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS "STB" CACHE STRING "" FORCE)
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/SDL_mixer" SDL_mixer EXCLUDE_FROM_ALL)
# SDL_ttf's own copy of FreeType (its external/ folder).
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/SDL_ttf" SDL_ttf EXCLUDE_FROM_ALL)

# The releases name their targets differently (namespaced or not, "-static" for a static build).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  set(dh_found "")
  foreach(candidate ${lib}::${lib}-static ${lib}::${lib} ${lib})
    if(TARGET ${candidate} AND NOT dh_found)
      set(dh_found ${candidate})
    endif()
  endforeach()
  if(NOT dh_found OR (lib STREQUAL "SDL2" AND dh_found MATCHES "-static"))
    message(FATAL_ERROR "Android build: no target for ${lib} (SDL2 must be the shared library)")
  endif()
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${dh_found})
endforeach()

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_TOOLS OFF CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/libpng" libpng EXCLUDE_FROM_ALL)
add_library(PNG::PNG INTERFACE IMPORTED)
target_link_libraries(PNG::PNG INTERFACE png_static)
target_include_directories(PNG::PNG INTERFACE "${DH_ANDROID_SOURCES}/libpng" "${CMAKE_BINARY_DIR}/libpng")

set(SPNG_SHARED OFF CACHE BOOL "" FORCE)
set(SPNG_STATIC ON CACHE BOOL "" FORCE)
set(BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/libspng" libspng EXCLUDE_FROM_ALL)
add_library(PkgConfig::SPNG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SPNG INTERFACE spng_static)
target_include_directories(PkgConfig::SPNG INTERFACE "${DH_ANDROID_SOURCES}/libspng/spng")

add_subdirectory("${DH_ANDROID_SOURCES}/pugixml" pugixml EXCLUDE_FROM_ALL)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/json" json EXCLUDE_FROM_ALL)

# The prefab package of the Gradle build (android/app/build.gradle).
find_package(openssl REQUIRED CONFIG)
add_library(OpenSSL::Crypto INTERFACE IMPORTED)
target_link_libraries(OpenSSL::Crypto INTERFACE openssl::crypto)
