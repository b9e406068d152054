# The libraries the program loads by name (the login and population libraries): built beside
# the program and installed in its private folder, under the name the program asks for
# ("libVlmLogin.so" on Linux, "VlmLogin.dll" on Windows, where a DLL has no "lib" in front).
function(tesaro_loaded_library target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app)
  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "")
  endif()
  # The static libraries' symbols stay local, so the library's copy of shared code never mixes
  # with the program's; the library must resolve everything it uses itself.
  target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
  # Installed in the program's private folder: it is the program's own, not a system library.
  install(TARGETS ${target} LIBRARY DESTINATION ${TESARO_INSTALL_LIBRARY_DIR}
                            RUNTIME DESTINATION ${TESARO_INSTALL_LIBRARY_DIR})
endfunction()

# A library that must stay mapped once loaded, even when the program unloads it (Qt keeps
# pointers into a library that used it: the settings cache, metatypes). On Linux the linker
# marks it; on Windows the library pins itself when it is loaded (vlm_login.cpp).
function(tesaro_stays_loaded target)
  if(NOT WIN32)
    target_link_options(${target} PRIVATE "LINKER:-z,nodelete")
  endif()
endfunction()
