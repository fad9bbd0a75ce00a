# The JNI side of the back end (src/platform/android). Android builds it into the game; on a desktop with a
# JDK it is built too, so its tests run inside a real Java VM. DH_JNI_FOUND says whether it exists.

# SDL's Android functions are there on Android only; the JNI entry point goes into the game's library
# itself (CMakeLists.txt), where the linker keeps it.
set(dh_android_only src/platform/android/android_back_end.cpp)
set(dh_jni_entry src/platform/android/jni_on_load.cpp)

if(ANDROID)
  set(DH_JNI_FOUND ON)
else()
  find_package(Java 11 COMPONENTS Development QUIET)
  # The VM of the same JDK as javac, whichever JDK the machine also has.
  if(Java_JAVAC_EXECUTABLE AND NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
    file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" dh_javac)
    get_filename_component(dh_java_home "${dh_javac}" DIRECTORY)
    get_filename_component(JAVA_HOME "${dh_java_home}" DIRECTORY)
  endif()
  find_package(JNI COMPONENTS JVM QUIET)
  if(Java_FOUND AND JNI_FOUND)
    set(DH_JNI_FOUND ON)
  else()
    set(DH_JNI_FOUND OFF)
    message(STATUS "No JDK (javac and the JVM library): the JNI side and its tests are not built")
  endif()
endif()

if(DH_JNI_FOUND)
  file(GLOB dh_jni_sources CONFIGURE_DEPENDS src/platform/android/*.cpp)
  list(REMOVE_ITEM dh_jni_sources ${CMAKE_SOURCE_DIR}/src/platform/android/modified_utf8.cpp
       ${CMAKE_SOURCE_DIR}/${dh_jni_entry})
  if(NOT ANDROID)
    list(TRANSFORM dh_android_only PREPEND ${CMAKE_SOURCE_DIR}/)
    list(REMOVE_ITEM dh_jni_sources ${dh_android_only})
  endif()
  add_library(dh_platform_jni STATIC ${dh_jni_sources})
  target_link_libraries(dh_platform_jni PUBLIC dh_platform)
  if(ANDROID)
    target_link_libraries(dh_platform_jni PRIVATE PkgConfig::SDL2)
  else()
    target_link_libraries(dh_platform_jni PUBLIC JNI::JNI)
  endif()
endif()
