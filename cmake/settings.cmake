# Build settings of the game, overridable at configure time (-DDH_PRIVACY_URL=...).

set(DH_PRIVACY_URL "https://example.org/dollhouse/privacy"
    CACHE STRING "Web address of the full privacy policy")
set(DH_PRIVACY_EMAIL "privacy@example.org"
    CACHE STRING "Contact e-mail address for privacy questions")

target_compile_definitions(dh_game PRIVATE
  DH_PRIVACY_URL="${DH_PRIVACY_URL}"
  DH_PRIVACY_EMAIL="${DH_PRIVACY_EMAIL}")

# The privacy panel reads its link and address from the text resource; say so when the resource
# and these settings drift apart.
set(dh_privacy_text "${CMAKE_SOURCE_DIR}/assets/resources/privacy_policy.xml")
if(EXISTS "${dh_privacy_text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dh_privacy_text}")
  file(READ "${dh_privacy_text}" dh_privacy_xml)
  foreach(setting DH_PRIVACY_URL DH_PRIVACY_EMAIL)
    string(FIND "${dh_privacy_xml}" ">${${setting}}<" found)
    if(found EQUAL -1)
      message(WARNING "${setting} (${${setting}}) does not appear in ${dh_privacy_text}")
    endif()
  endforeach()
endif()
