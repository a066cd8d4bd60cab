# kavrion_library(<target> [LINKS <targets>...] [PRIVATE_LINKS <targets>...] [SOURCES <files>...])
#
# One static library per source folder: every .cpp and .h of the folder, plus SOURCES. Its headers
# are included by their path under src/ ("ui/report/ReportPainter.h"), and only by the targets
# that link the library: each library exposes an include folder of its own in the build tree,
# holding a link to its source folder alone. A file that includes a header of a folder its target
# does not link therefore fails to compile, as the core's stray Qt include does.
function(kavrion_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;PRIVATE_LINKS;SOURCES")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources} ${arg_SOURCES})

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
endfunction()

# The program's version as a header, "KavrionVersion.h", for the targets that link kavrion_version.
function(kavrion_version_header)
  set(root ${PROJECT_BINARY_DIR}/include/kavrion_version)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/KavrionVersion.h.in ${root}/KavrionVersion.h @ONLY)
  add_library(kavrion_version INTERFACE)
  target_include_directories(kavrion_version INTERFACE ${root})
endfunction()
