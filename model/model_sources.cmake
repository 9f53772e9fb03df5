# The window-free sources of fq_model, relative to model/. The host build of
# the library builder (tools/host) compiles the same list.
set(FQ_MODEL_PORTABLE_SOURCES
  device_texts.cpp
  eng_numbers.cpp
  file_layer.cpp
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
