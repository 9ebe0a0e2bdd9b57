# The artwork generator (included by CMakeLists.txt, in its directory, so that
# the game's targets can take what it draws as their sources).  It draws every picture and packs img.dat beside the game,
# and the same pictures drawn at twice the size into img2x.dat; it also writes
# each picture as a PNG under art/ (and art/2x/), the desktop icons, the window
# icon as C source, the Windows icon file velmora.ico, the web page's icons and
# colour and two screenshots (the table drawn by the game's code).
set(ARTE ${CMAKE_SOURCE_DIR}/tools/arte)
add_executable(gerar_arte ${ARTE}/gerar_arte.cpp ${ARTE}/arte_tela.cpp ${ARTE}/arte_cartas.cpp ${ARTE}/arte_cenas.cpp)
target_include_directories(gerar_arte PRIVATE src)
# It runs in every build, the sanitized one too: optimised there as well, it
# takes seconds instead of a minute.  The pictures are the same either way.
target_compile_options(gerar_arte PRIVATE ${AVISOS} -O2)
target_link_libraries(gerar_arte PRIVATE velmora_nucleo PkgConfig::ALLEGRO PkgConfig::FREETYPE PkgConfig::PNG)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/img.dat ${CMAKE_BINARY_DIR}/img2x.dat ${CMAKE_BINARY_DIR}/velmora.ico
         ${CMAKE_BINARY_DIR}/velmora_icone.c
         ${CMAKE_BINARY_DIR}/art/captura-menu.png ${CMAKE_BINARY_DIR}/art/captura-mesa.png
         ${CMAKE_BINARY_DIR}/art/velmora-192.png ${CMAKE_BINARY_DIR}/art/velmora-512.png ${CMAKE_BINARY_DIR}/cor_feltro.txt
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:gerar_arte> ${CMAKE_BINARY_DIR}
  DEPENDS gerar_arte
  COMMENT "Drawing the artwork into img.dat and img2x.dat"
  VERBATIM)
add_custom_target(arte ALL DEPENDS ${CMAKE_BINARY_DIR}/img.dat ${CMAKE_BINARY_DIR}/img2x.dat
                  ${CMAKE_BINARY_DIR}/velmora.ico ${CMAKE_BINARY_DIR}/velmora_icone.c)
