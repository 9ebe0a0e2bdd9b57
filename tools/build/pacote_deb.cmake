# Read by cpack before it packages, once for each generator.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # Without dpkg-shlibdeps, cpack's DEB generator quietly makes a package that
  # depends on nothing: refuse instead.
  find_program(VELMORA_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(VELMORA_FILE file)
  if(NOT VELMORA_DPKG_SHLIBDEPS OR NOT VELMORA_FILE)
    message(FATAL_ERROR "cpack -G DEB needs dpkg-shlibdeps and file to work out the package's "
                        "dependencies: apt-get install dpkg-dev file")
  endif()
endif()
