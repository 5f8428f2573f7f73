# The core as a package for other programs (component Development): public headers under
# include/velmora/<folder>, included as <velmora/validate/Verify.h> with include/ on the path,
# the static libraries, VelmoraConfig.cmake exporting velmora::core (and one target per
# subsystem), and velmora.pc for pkg-config.
include(CMakePackageConfigHelpers)

set(VELMORA_CORE_LIBRARIES velmora_idnumber velmora_region velmora_generate velmora_validate)
foreach(library ${VELMORA_CORE_LIBRARIES} velmora_core)
  string(REPLACE "velmora_" "" exported ${library})
  set_target_properties(${library} PROPERTIES EXPORT_NAME ${exported})
  add_library(velmora::${exported} ALIAS ${library})
endforeach()

install(TARGETS ${VELMORA_CORE_LIBRARIES} velmora_core EXPORT VelmoraTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
foreach(folder idnumber region generate validate)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velmora/${folder}
    COMPONENT Development FILES_MATCHING PATTERN "*.h")
endforeach()

set(VELMORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velmora)
install(EXPORT VelmoraTargets NAMESPACE velmora:: DESTINATION ${VELMORA_CMAKE_DIR} COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VelmoraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VelmoraConfig.cmake INSTALL_DESTINATION ${VELMORA_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelmoraConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelmoraConfig.cmake ${PROJECT_BINARY_DIR}/VelmoraConfigVersion.cmake
  DESTINATION ${VELMORA_CMAKE_DIR} COMPONENT Development)

# The .pc file finds the prefix from where it lies, so a staged or moved install works too.
file(RELATIVE_PATH VELMORA_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VELMORA_PC_TO_PREFIX ${VELMORA_PC_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora.pc.in ${PROJECT_BINARY_DIR}/velmora.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velmora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
