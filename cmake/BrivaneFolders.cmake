# brivane_folder_headers(<target> <folder>)
# <target> offers the headers of <folder> (a path under the source root, such as settings or
# platform/win) under their root-relative names ("settings/elm327_info.h") and nothing else of the
# tree: its include directory is a generated one holding a single link named after the folder.
# A target sees only the folders of the targets it links, so an include against the dependency
# order fails to compile.
function(brivane_folder_headers target folder)
  string(REPLACE "/" "_" key ${folder})
  set(include_dir ${CMAKE_BINARY_DIR}/folder_headers/${key})
  get_filename_component(parent ${include_dir}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${include_dir}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${include_dir})
  else()
    target_include_directories(${target} PUBLIC ${include_dir})
  endif()
endfunction()
