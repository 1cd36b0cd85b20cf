# Read by cpack: refuses a Debian package from a build whose game would look for its data outside /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "This build installs into ${CPACK_PACKAGING_INSTALL_PREFIX}, and a Debian package "
                      "installs into /usr: make the package with tools/package.sh.")
endif()
