# An optimised build, the one `make package` packs, gets Debian's hardening flags as
# dpkg-buildflags gives them: fortified functions, stack protector, read-only relocations bound
# at start. The sanitizer and fuzz builds keep their own instrumentation.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT VELMARO_SANITIZE AND NOT VELMARO_FUZZ)
  function(velmaro_buildflags variable out)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information, and paths stay whole so that
    # messages name the sources.
    list(FILTER flags EXCLUDE REGEX "^(-g|-O.?|-ffile-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  velmaro_buildflags(CPPFLAGS cppflags)
  velmaro_buildflags(CXXFLAGS cxxflags)
  velmaro_buildflags(LDFLAGS ldflags)
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  message(STATUS "Hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
