# The Android build's libraries, built with the NDK from their sources as SDL2's Android README has it:
# the sources lie under android/app/jni/, one folder each, as android/fetch-libraries puts them (README,
# "Android"). Each gets the target name the desktop's find gives, so the rest of the build is the
# desktop's. SDL2 itself is the shared library SDL's activity loads; everything else is linked into the
# game's library. No cipher library: the preference record uses the platform's own (platform/files/cipher.hpp).

set(DH_ANDROID_SOURCES "${CMAKE_SOURCE_DIR}/android/app/jni" CACHE PATH "Sources of the Android build's libraries")
foreach(dep SDL SDL_mixer SDL_ttf SDL_ttf/external/freetype libpng libspng pugixml json)
  if(NOT EXISTS "${DH_ANDROID_SOURCES}/${dep}/CMakeLists.txt")
    message(FATAL_ERROR "Android build: no sources in ${DH_ANDROID_SOURCES}/${dep} (run android/fetch-libraries)")
  endif()
endforeach()

# Pages of 16 KiB as well as 4 KiB: the store asks it of apps for Android 15 and later.
add_link_options(-Wl,-z,max-page-size=16384)

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${DH_ANDROID_SOURCES}/SDL" SDL EXCLUDE_FROM_ALL)
# The satellites below are static, so they ask for the target of SDL's static build. A shared-only SDL has
# none, and they would then search the sysroot for an installed SDL and stop ("Could NOT find
# PrivateSDL2"). They go into the game's library beside the shared SDL, so that name means it here.
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static ALIAS SDL2)
endif()

# Only what the game plays and writes: Ogg Vorbis and WAV sounds, TrueType fonts. Its pictures are its own
# (SVGs: platform/images/svg_raster.cpp; PNGs: platform/images/png_codec.cpp), as on the desktop.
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
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)
foreach(lib SDL2_mixer SDL2_ttf)
  set(dh_found "")
  foreach(candidate ${lib}::${lib}-static ${lib}::${lib} ${lib})
    if(TARGET ${candidate} AND NOT dh_found)
      set(dh_found ${candidate})
    endif()
  endforeach()
  if(NOT dh_found)
    message(FATAL_ERROR "Android build: no target for ${lib}")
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
