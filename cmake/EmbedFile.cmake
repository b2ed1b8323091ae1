# quarrex_embed_file(TARGET <target> FILE <path> SYMBOL <name>)
# Turns a data file into a generated C++ source that defines
#   extern const unsigned char <name>[];  extern const std::size_t <name>Size;
# in namespace engine::embedded, and adds it to the target, so data ships inside the binary.
function(quarrex_embed_file)
  cmake_parse_arguments(EMBED "" "TARGET;FILE;SYMBOL" "" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${EMBED_SYMBOL}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${EMBED_FILE} -DOUTPUT=${out} -DSYMBOL=${EMBED_SYMBOL}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFileRun.cmake"
    DEPENDS "${EMBED_FILE}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFileRun.cmake"
    VERBATIM)
  target_sources(${EMBED_TARGET} PRIVATE "${out}")
endfunction()
