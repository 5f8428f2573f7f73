# velmora_embed_region_data(OUT_SOURCES): writes an assembler file that takes in the bytes of
# every region file and of the region history table with .incbin, and the C++ table that names
# them (EmbeddedData.h). The files are read by the assembler at build time and never copied,
# so the modules always carry the data of the source tree they were built from.
function(velmora_embed_region_data out_sources)
  set(region_dir ${PROJECT_SOURCE_DIR}/身份证号地区头)
  set(history_file ${PROJECT_SOURCE_DIR}/region-history/counties.tsv)
  file(GLOB region_files CONFIGURE_DEPENDS ${region_dir}/*.kov)
  list(SORT region_files)

  set(asm "")
  set(declarations "")
  set(entries "")
  set(index 0)
  foreach(path IN LISTS region_files history_file)
    set(symbol velmora_embedded_${index})
    string(APPEND asm "    .global ${symbol}_begin\n    .hidden ${symbol}_begin\n"
      "    .global ${symbol}_end\n    .hidden ${symbol}_end\n"
      "${symbol}_begin:\n    .incbin \"${path}\"\n${symbol}_end:\n")
    string(APPEND declarations "extern const char ${symbol}_begin[];\nextern const char ${symbol}_end[];\n")
    if(path STREQUAL history_file)
      set(history_entry "Bytes(${symbol}_begin, ${symbol}_end)")
    else()
      get_filename_component(name ${path} NAME)
      string(APPEND entries "        {\"${name}\", Bytes(${symbol}_begin, ${symbol}_end)},\n")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()

  set(VELMORA_EMBED_ASM "${asm}")
  set(VELMORA_EMBED_DECLARATIONS "${declarations}")
  set(VELMORA_EMBED_REGION_ENTRIES "${entries}")
  set(VELMORA_EMBED_HISTORY_ENTRY "${history_entry}")
  set(asm_file ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedData.S)
  set(cpp_file ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedData.cpp)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/EmbeddedData.S.in ${asm_file} @ONLY)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/EmbeddedData.cpp.in ${cpp_file} @ONLY)
  # The assembler reads the files: a change of their bytes rebuilds it.
  set_source_files_properties(${asm_file} PROPERTIES OBJECT_DEPENDS "${region_files};${history_file}")
  set(${out_sources} ${asm_file} ${cpp_file} PARENT_SCOPE)
endfunction()
