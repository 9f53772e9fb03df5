# The window-free sources of fq_model, relative to model/. The host build of
# the library builder (tools/host) compiles the same list.
set(FQ_MODEL_PORTABLE_SOURCES
  device_texts.cpp
  eng_numbers.cpp
  file_layer.cpp
  file_rewrite.cpp
  library_files.cpp
  messages.cpp
  model_state.cpp
  neighbour_services.cpp
  path_helpers.cpp
  record_codecs.cpp
  record_copies.cpp
  record_images.cpp
  record_lists.cpp
  spice_model_type.cpp
  text_helpers.cpp
  ui_seam.cpp
)

# The circuit files: they number the nets after a load and read the editor's
# state, which the host tools do not build, so only fq_model takes them.
set(FQ_MODEL_CIRCUIT_FILE_SOURCES
  ascii_library.cpp
  ascii_library_records.cpp
  binary_body.cpp
  binary_circuit_file.cpp
  body_reader.cpp
  circuit_file_images.cpp
  circuit_reader.cpp
  circuit_surroundings.cpp
  circuit_text_stream.cpp
  circuit_writer.cpp
  load_repairs.cpp
  macro_body_lookup.cpp
  option_words.cpp
  save_query.cpp
  user_library_entry.cpp
  user_library_writer.cpp
)
