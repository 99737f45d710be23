# toyphone_folder_library(FOLDER [NAME name] [DEPENDS targets...])
#
# Makes the library toyphone_<name> (name defaults to FOLDER) from the .cpp
# files of src/FOLDER, and gives it an include root of its own under the
# build tree, holding only a link to src/FOLDER. Code includes a header as
# "FOLDER/header.h"; it finds it only when it links that folder's library,
# directly or through one it builds on.
function(toyphone_folder_library folder)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS" ${ARGN})
  if(ARG_NAME)
    set(name ${ARG_NAME})
  else()
    set(name ${folder})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(sources)
    add_library(toyphone_${name} STATIC ${sources})
    target_include_directories(toyphone_${name} PUBLIC ${root})
    target_link_libraries(toyphone_${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(toyphone_${name} INTERFACE)
    target_include_directories(toyphone_${name} INTERFACE ${root})
    target_link_libraries(toyphone_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()
